#include "platform/physics/SolidQueryTree.h"

#include <cassert>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btTransformUtil.h>

#include "platform/physics/PhysicsWorld.h"

namespace Pellmoor::Platform {

namespace {

// Hands the pair algorithm's contact points to a query callback, with the
// two objects in the order the callback was given them (the algorithm's
// manifold may hold them swapped), as Bullet's own contact test does.
class ContactBridge : public btManifoldResult {
public:
    ContactBridge(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                  btCollisionWorld::ContactResultCallback& callback)
        : btManifoldResult(a, b), _callback(callback) {}

    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
        const bool swapped = m_manifoldPtr && m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        const btCollisionObjectWrapper* first = swapped ? m_body1Wrap : m_body0Wrap;
        const btCollisionObjectWrapper* second = swapped ? m_body0Wrap : m_body1Wrap;
        const btVector3 pointOnA = pointOnB + normalOnB * depth;
        btManifoldPoint point(first->getCollisionObject()->getWorldTransform().invXform(pointOnA),
                              second->getCollisionObject()->getWorldTransform().invXform(pointOnB), normalOnB, depth);
        point.m_positionWorldOnA = pointOnA;
        point.m_positionWorldOnB = pointOnB;
        point.m_partId0 = swapped ? m_partId1 : m_partId0;
        point.m_partId1 = swapped ? m_partId0 : m_partId1;
        point.m_index0 = swapped ? m_index1 : m_index0;
        point.m_index1 = swapped ? m_index0 : m_index1;
        _callback.addSingleResult(point, first, point.m_partId0, point.m_index0, second, point.m_partId1,
                                  point.m_index1);
    }

private:
    btCollisionWorld::ContactResultCallback& _callback;
};

}  // namespace

bool SolidQueryTree::Holds(const btCollisionObject* object) {
    const int kind = object->getUserIndex();
    if (kind != kObjectCollider && kind != kObjectBody) return false;
    return (object->getUserIndex2() & (kFlagTrigger | kFlagEmpty)) == 0;
}

btDbvtNode* SolidQueryTree::LeafOf(const btBroadphaseProxy* proxy) const {
    const size_t id = static_cast<size_t>(proxy->getUid());
    return id < _leaves.size() ? _leaves[id] : nullptr;
}

void SolidQueryTree::Added(btBroadphaseProxy* proxy) {
    if (!Holds(static_cast<const btCollisionObject*>(proxy->m_clientObject))) return;
    const size_t id = static_cast<size_t>(proxy->getUid());
    if (id >= _leaves.size()) _leaves.resize(id + 1, nullptr);
    assert(!_leaves[id]);
    _leaves[id] = _tree.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    ++_insertedSinceBuild;
}

void SolidQueryTree::Removed(const btBroadphaseProxy* proxy) {
    btDbvtNode* leaf = LeafOf(proxy);
    if (!leaf) return;
    _tree.remove(leaf);
    _leaves[static_cast<size_t>(proxy->getUid())] = nullptr;
}

void SolidQueryTree::Moved(const btBroadphaseProxy* proxy, const btVector3& previousMin, const btVector3& min,
                           const btVector3& max, btScalar prediction) {
    // The compact leaf table rather than the object's flags, which lie on a
    // cache line Bullet's bounds update does not touch (most moves are of
    // triggers, which are not in the tree).
    btDbvtNode* leaf = LeafOf(proxy);
    if (!leaf) {
        assert(!Holds(static_cast<const btCollisionObject*>(proxy->m_clientObject)) &&
               "a solid whose proxy never entered the solids' tree");
        return;
    }
    btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    if (leaf->volume.Contain(box)) return;
    if (!Intersect(leaf->volume, box)) {
        // A jump (placed somewhere else): the exact box; the next move fattens it.
        _tree.update(leaf, box);
        return;
    }
    // Ahead along the move by the box's half size times the look-ahead, and
    // a small margin all round, as Bullet's dynamic tree does.
    const btVector3 delta = min - previousMin;
    btVector3 ahead = (max - min) * (btScalar(0.5) * prediction);
    for (int axis = 0; axis < 3; ++axis)
        if (delta[axis] < 0) ahead[axis] = -ahead[axis];
    _tree.update(leaf, box, ahead, gDbvtMargin);
}

void SolidQueryTree::Optimize() {
    if (_tree.m_leaves < 2) return;
    // A level's solids arrive one by one in scene order; once most of the
    // tree is new it is rebuilt from the top. After that the moving bodies
    // re-insert themselves as they leave their boxes, and one leaf a step is
    // re-inserted to keep the tree from drifting (as Bullet does).
    if (2 * _insertedSinceBuild > _tree.m_leaves) {
        _tree.optimizeTopDown();
        _insertedSinceBuild = 0;
    } else {
        _tree.optimizeIncremental(1);
    }
}

bool SolidQueryTree::Covers(const btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max) const {
    const btDbvtNode* leaf = LeafOf(proxy);
    return leaf && leaf->volume.Contain(btDbvtVolume::FromMM(min, max));
}

void SolidQueryTree::Gather(const btVector3& min, const btVector3& max) const {
    _found.clear();
    if (!_tree.m_root) return;
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    _stack.clear();
    _stack.push_back(_tree.m_root);
    while (!_stack.empty()) {
        const btDbvtNode* node = _stack.back();
        _stack.pop_back();
        if (!Intersect(node->volume, box)) continue;
        if (node->isinternal()) {
            _stack.push_back(node->childs[0]);
            _stack.push_back(node->childs[1]);
        } else {
            _found.push_back(static_cast<btBroadphaseProxy*>(node->data));
        }
    }
}

void SolidQueryTree::ConvexSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                                 btCollisionWorld::ConvexResultCallback& callback) const {
    // The box the shape sweeps through, as convexSweepTest bounds it (the
    // shape's box with its turn, stretched from start to end).
    btVector3 shapeMin, shapeMax;
    if (from.getBasis() == to.getBasis()) {
        // No turn on the way (a controller's capsule stays upright): the
        // shape's own box, without working out a turn of zero.
        shape->getAabb(btTransform(from.getBasis()), shapeMin, shapeMax);
    } else {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, btScalar(1), linear, angular);
        btTransform turn;
        turn.setIdentity();
        turn.setRotation(from.getRotation());
        shape->calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, btScalar(1), shapeMin, shapeMax);
    }
    btVector3 min = from.getOrigin(), max = from.getOrigin();
    min.setMin(to.getOrigin());
    max.setMax(to.getOrigin());
    Gather(min + shapeMin, max + shapeMax);
    for (btBroadphaseProxy* proxy : _found) {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback.needsCollision(proxy)) continue;
        btCollisionWorld::objectQuerySingle(shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), callback, btScalar(0));
    }
}

void SolidQueryTree::ContactTest(btCollisionWorld& world, btCollisionObject* probe,
                                 btCollisionWorld::ContactResultCallback& callback) const {
    btVector3 min, max;
    probe->getCollisionShape()->getAabb(probe->getWorldTransform(), min, max);
    Gather(min, max);
    btDispatcher* dispatcher = world.getDispatcher();
    for (btBroadphaseProxy* proxy : _found) {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == probe || !callback.needsCollision(proxy)) continue;
        btCollisionObjectWrapper a(nullptr, probe->getCollisionShape(), probe, probe->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper b(nullptr, object->getCollisionShape(), object, object->getWorldTransform(), -1, -1);
        btCollisionAlgorithm* algorithm = dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) continue;
        ContactBridge result(&a, &b, callback);
        algorithm->processCollision(&a, &b, world.getDispatchInfo(), &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher->freeCollisionAlgorithm(algorithm);
    }
}

}  // namespace Pellmoor::Platform
