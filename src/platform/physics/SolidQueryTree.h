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
// remakes the proxy), and follows every bounds update. Each object keeps the
// box Bullet's dynamic tree would give its leaf: fattened along its motion, so
// a body that moves a little each step changes its box only when it leaves
// the fat one, and a body one step ahead of its proxy (the step integrates
// after the boxes are updated) is still met where Bullet's walk meets it.
//
// The tree itself is a compact array: nodes of 32 bytes, a node's two
// children side by side in one cache line, the leaves along a space-filling
// curve. A thousand bodies that each move a little every step would otherwise
// be re-inserted one by one into a pointer tree whose nodes lie all over the
// heap, and each query would chase those pointers through it. The tree is
// rebuilt after a step in which an eighth of its leaves moved or newcomers
// wait. Otherwise a changed box is written into its leaf before the next
// query and the nodes above grow to hold it (many at once: every box again
// from the leaves up);
// objects added since the rebuild, and the few that span much of the arena
// (a floor, the outer walls), are tested one by one beside the walk.
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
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
    // Rebuilds the tree when many leaves moved or newcomers wait (once a
    // step, after Bullet's pair search, so the controllers' moves of the next
    // frame walk a fresh tree).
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

    size_t size() const { return _proxies.size(); }
    // Whether the proxy is in the tree with a box that holds min..max (checks).
    bool Covers(const btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max) const;

private:
    // A node of the tree: an internal node's children are nodes child and
    // child + 1; a leaf (child < 0) holds item (< 0 once that item left).
    struct Node {
        float lo[3];
        int32_t child;
        float hi[3];
        int32_t item;
    };
    struct alignas(64) NodePair {
        Node node[2];
    };
    static constexpr int32_t kNone = -1;

    Node& NodeAt(int32_t index) const { return _pairs[static_cast<size_t>(index >> 1)].node[index & 1]; }
    int32_t ItemOf(const btBroadphaseProxy* proxy) const;
    void RemoveLoose(int32_t item);
    // Brings the tree up to the boxes moved since (before a query).
    void Follow() const;
    // Every node's box from the leaves up.
    void Refit() const;
    void SetLeafBox(Node& leaf) const;
    // Rebuilds the tree from every item's box.
    void Build() const;
    // Builds node index over the sorted keys lo..hi (the pairs are
    // allocated in walk order, so a subtree lies together).
    void BuildRange(int32_t index, size_t lo, size_t hi) const;
    // Adds an item's proxy to _found.
    void Found(int32_t item) const;
    // The proxies whose boxes overlap min..max, into _found.
    void Gather(const btVector3& min, const btVector3& max) const;

    // Items (the objects held), in no particular order: box, leaf, proxy, object.
    std::vector<btDbvtVolume> _boxes;
    mutable std::vector<int32_t> _leafOf;
    std::vector<btBroadphaseProxy*> _proxies;
    std::vector<const btCollisionObject*> _objects;
    // Items by proxy id (Bullet numbers a world's proxies from 1 upward).
    std::vector<int32_t> _itemOf;
    // Items outside the tree: added since the rebuild, or spanning much of the arena.
    mutable std::vector<int32_t> _loose;
    mutable int32_t _added = 0;
    // Leaves whose item left since the rebuild.
    mutable int32_t _dead = 0;
    // Items whose box changed since the tree last followed (or all of them).
    mutable std::vector<int32_t> _dirty;
    mutable bool _refitAll = false;
    // Moves of items in the tree since the rebuild.
    mutable int32_t _movedSinceBuild = 0;
    // Node 0 is the root; pair k > 0 holds the two children of the node _parent[k].
    mutable std::vector<NodePair> _pairs;
    mutable std::vector<int32_t> _parent;
    mutable bool _hasRoot = false;
    mutable int32_t _nextPair = 0;
    // Scratch of the rebuild and the walk.
    mutable std::vector<uint64_t> _keys, _keysSwap;
    mutable std::vector<int32_t> _row, _nextRow;
    mutable std::vector<btBroadphaseProxy*> _found;
};

}  // namespace Pellmoor::Platform
