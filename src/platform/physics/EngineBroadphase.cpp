#include "platform/physics/EngineBroadphase.h"

namespace Pellmoor::Platform {

btBroadphaseProxy* EngineBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                 btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    _solids.Added(proxy);
    return proxy;
}

void EngineBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    _solids.Removed(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void EngineBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* dispatcher) {
    const btVector3 previousMin = proxy->m_aabbMin;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    _solids.Moved(proxy, previousMin, aabbMin, aabbMax, m_prediction);
}

void EngineBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    _solids.Optimize();
}

}  // namespace Pellmoor::Platform
