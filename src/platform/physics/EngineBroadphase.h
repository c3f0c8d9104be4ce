#pragma once
// Bullet's two-tree broadphase, which also keeps the engine's tree of solids
// (SolidQueryTree) in step with its proxies: every proxy made, destroyed or
// moved passes through here, so no path that changes an object's bounds can
// leave the solids' tree behind.
//
// Its bounds update is Bullet's, step for step, except for the search for
// the new pairs of a proxy that left its fat box: Bullet walks both trees
// (the fixed one holds every resting body and every toy trigger of the
// arena) node after node, each node a cache miss once the trees outgrow the
// cache. The walk here tests the same nodes and offers the same pairs in the
// same order, but goes level by level, asking for a whole level's nodes at
// once, so their misses overlap instead of following one another.
#include <btBulletCollisionCommon.h>

#include <vector>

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
    // The pairs of leaf with the leaves of the tree under root that overlap
    // it, in the order btDbvt::collideTTpersistentStack finds them.
    void CollideLeaf(const btDbvtNode* root, const btDbvtNode* leaf);

    SolidQueryTree _solids;
    std::vector<const btDbvtNode*> _walk, _next;
};

}  // namespace Pellmoor::Platform
