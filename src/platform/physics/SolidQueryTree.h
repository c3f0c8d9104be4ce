#pragma once
// A second bounding-volume tree beside Bullet's broadphase that holds only
// what a character controller can stand on or bump into: every object that
// is neither a trigger nor an empty body (static solids, kinematic and
// dynamic bodies, other controllers). An arena keeps tens of thousands of
// toy triggers in Bullet's trees; a controller's sweep through them visits
// every trigger node on its way, although its filter rejects them all. This
// tree answers the same queries as btCollisionWorld::convexSweepTest and
// contactTest, with the same per-object tests, over the solids alone.
//
// EngineBroadphase keeps it in step with Bullet's proxies: an object enters
// when its proxy is made, leaves when it is destroyed (a layer or kind change
// remakes the proxy), and follows every bounds update with the same boxes.
// A moving leaf is fattened as Bullet fattens its own dynamic leaves, so a
// body that moves a little each step is re-inserted only when it leaves its
// fat box.
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

namespace Pellmoor::Platform {

class SolidQueryTree {
public:
    SolidQueryTree() = default;
    SolidQueryTree(const SolidQueryTree&) = delete;
    SolidQueryTree& operator=(const SolidQueryTree&) = delete;

    // Whether an object of the engine belongs in the tree (by its filter flags).
    static bool Holds(const btCollisionObject* object);

    // Proxy upkeep, called by the broadphase for every proxy (the tree keeps
    // only those it Holds).
    void Added(btBroadphaseProxy* proxy);
    void Removed(const btBroadphaseProxy* proxy);
    // The proxy's bounds are now min..max; previousMin was its lower corner
    // before (the direction of the move), prediction Bullet's look-ahead.
    void Moved(const btBroadphaseProxy* proxy, const btVector3& previousMin, const btVector3& min, const btVector3& max,
               btScalar prediction);
    // Keeps the tree balanced (once a step, after Bullet's pair search).
    void Optimize();

    // btCollisionWorld::convexSweepTest over the solids: each candidate the
    // callback accepts is tested with objectQuerySingle.
    void ConvexSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                     btCollisionWorld::ConvexResultCallback& callback) const;
    // btCollisionWorld::contactTest over the solids: each candidate the
    // callback accepts meets the probe through the world's closest-point
    // pair algorithm.
    void ContactTest(btCollisionWorld& world, btCollisionObject* probe,
                     btCollisionWorld::ContactResultCallback& callback) const;

    size_t size() const { return static_cast<size_t>(_tree.m_leaves); }
    // Whether the proxy is in the tree with a box that holds min..max (checks).
    bool Covers(const btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max) const;

private:
    btDbvtNode* LeafOf(const btBroadphaseProxy* proxy) const;
    // The proxies whose boxes overlap min..max, into _found.
    void Gather(const btVector3& min, const btVector3& max) const;

    btDbvt _tree;
    // Leaves by proxy id (Bullet numbers a world's proxies from 1 upward).
    std::vector<btDbvtNode*> _leaves;
    int _insertedSinceBuild = 0;
    mutable std::vector<const btDbvtNode*> _stack;
    mutable std::vector<btBroadphaseProxy*> _found;
};

}  // namespace Pellmoor::Platform
