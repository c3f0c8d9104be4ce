#pragma once
// Bullet's two-tree broadphase, which also keeps the engine's tree of solids
// (SolidQueryTree) in step with its proxies: every proxy made, destroyed or
// moved passes through here, so no path that changes an object's bounds can
// leave the solids' tree behind.
#include <btBulletCollisionCommon.h>

#include "platform/physics/SolidQueryTree.h"

namespace Pellmoor::Platform {

class EngineBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    const SolidQueryTree& solids() const { return _solids; }

private:
    SolidQueryTree _solids;
};

}  // namespace Pellmoor::Platform
