#include "platform/physics/SolidQueryTree.h"

#include <algorithm>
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

namespace {

// Items added since the rebuild are tested one by one; past this many the
// next query rebuilds first (a level's solids arrive one by one).
constexpr int32_t kMaxAdded = 16;
// An item is left out of the tree when its box is longer than this share of
// the arena's: a floor or an outer wall would otherwise stretch every node
// above it over the whole arena.
constexpr float kLargeShare = 0.25f;

bool Overlaps(const float* lo, const float* hi, const btVector3& min, const btVector3& max) {
    return lo[0] <= max.x() && hi[0] >= min.x() && lo[1] <= max.y() && hi[1] >= min.y() && lo[2] <= max.z() &&
           hi[2] >= min.z();
}

// The ten bits of value spread to every third bit.
uint32_t Spread(uint32_t v) {
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

uint32_t Quantize(float value, float lo, float scale) {
    const float t = (value - lo) * scale;
    // Written so that NaN lands on 0.
    return t >= 0.0f ? static_cast<uint32_t>(t <= 1023.0f ? t : 1023.0f) : 0u;
}

}  // namespace

int32_t SolidQueryTree::ItemOf(const btBroadphaseProxy* proxy) const {
    const size_t id = static_cast<size_t>(proxy->getUid());
    return id < _itemOf.size() ? _itemOf[id] : kNone;
}

void SolidQueryTree::Added(btBroadphaseProxy* proxy) {
    if (!Holds(static_cast<const btCollisionObject*>(proxy->m_clientObject))) return;
    const size_t id = static_cast<size_t>(proxy->getUid());
    if (id >= _itemOf.size()) _itemOf.resize(id + 1, kNone);
    assert(_itemOf[id] == kNone);
    const auto item = static_cast<int32_t>(_proxies.size());
    _itemOf[id] = item;
    _boxes.push_back(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax));
    _leafOf.push_back(kNone);
    _proxies.push_back(proxy);
    _objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    _loose.push_back(item);
    ++_added;
}

void SolidQueryTree::RemoveLoose(int32_t item) {
    for (int32_t& loose : _loose)
        if (loose == item) {
            loose = _loose.back();
            _loose.pop_back();
            return;
        }
    assert(false && "an item outside the tree that is not in the loose list");
}

void SolidQueryTree::Removed(const btBroadphaseProxy* proxy) {
    const int32_t item = ItemOf(proxy);
    if (item == kNone) return;
    _itemOf[static_cast<size_t>(proxy->getUid())] = kNone;
    if (_leafOf[static_cast<size_t>(item)] != kNone) {
        NodeAt(_leafOf[static_cast<size_t>(item)]).item = kNone;
        ++_dead;
    } else {
        RemoveLoose(item);
    }
    // The last item takes the freed place.
    const auto last = static_cast<int32_t>(_proxies.size()) - 1;
    if (item != last) {
        const auto to = static_cast<size_t>(item), from = static_cast<size_t>(last);
        _boxes[to] = _boxes[from];
        _leafOf[to] = _leafOf[from];
        _proxies[to] = _proxies[from];
        _objects[to] = _objects[from];
        _itemOf[static_cast<size_t>(_proxies[to]->getUid())] = item;
        if (_leafOf[to] != kNone) {
            NodeAt(_leafOf[to]).item = item;
            // Its leaf may still wait for a box it was given under its old number.
            _dirty.push_back(item);
        } else {
            for (int32_t& loose : _loose)
                if (loose == last) loose = item;
        }
    }
    _boxes.pop_back();
    _leafOf.pop_back();
    _proxies.pop_back();
    _objects.pop_back();
}

void SolidQueryTree::Moved(const btBroadphaseProxy* proxy, const btVector3& previousMin, const btVector3& min,
                           const btVector3& max, btScalar prediction) {
    // The compact item table rather than the object's flags, which lie on a
    // cache line Bullet's bounds update does not touch (most moves are of
    // triggers, which are not in the tree).
    const int32_t item = ItemOf(proxy);
    if (item == kNone) {
        assert(!Holds(static_cast<const btCollisionObject*>(proxy->m_clientObject)) &&
               "a solid whose proxy never entered the solids' tree");
        return;
    }
    btDbvtVolume& held = _boxes[static_cast<size_t>(item)];
    btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    if (held.Contain(box)) return;
    if (Intersect(held, box)) {
        // Ahead along the move by the box's half size times the look-ahead,
        // and a small margin all round, as Bullet's dynamic tree does.
        const btVector3 delta = min - previousMin;
        btVector3 ahead = (max - min) * (btScalar(0.5) * prediction);
        for (int axis = 0; axis < 3; ++axis)
            if (delta[axis] < 0) ahead[axis] = -ahead[axis];
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        box.SignedExpand(ahead);
    }
    // Otherwise a jump (placed somewhere else): the exact box; the next move fattens it.
    held = box;
    // The tree follows before the next query (most moves come in Bullet's
    // bounds pass, when no query runs until the step is over).
    if (_leafOf[static_cast<size_t>(item)] == kNone) return;
    ++_movedSinceBuild;
    if (_dirty.size() < _proxies.size())
        _dirty.push_back(item);
    else
        _refitAll = true;
}

void SolidQueryTree::Follow() const {
    if (_added > kMaxAdded) {
        Build();
        return;
    }
    if (_refitAll || 8 * _dirty.size() > _pairs.size()) {
        Refit();
        return;
    }
    for (int32_t item : _dirty) {
        // The leaf takes the new box; the nodes above grow until one holds it.
        if (static_cast<size_t>(item) >= _proxies.size()) continue;  // left since
        int32_t node = _leafOf[static_cast<size_t>(item)];
        if (node == kNone) continue;
        const btDbvtVolume& box = _boxes[static_cast<size_t>(item)];
        const btVector3& lo = box.Mins();
        const btVector3& hi = box.Maxs();
        Node* at = &NodeAt(node);
        for (int axis = 0; axis < 3; ++axis) {
            at->lo[axis] = lo[axis];
            at->hi[axis] = hi[axis];
        }
        while (node != 0) {
            node = _parent[static_cast<size_t>(node >> 1)];
            at = &NodeAt(node);
            bool grew = false;
            for (int axis = 0; axis < 3; ++axis) {
                if (lo[axis] < at->lo[axis]) at->lo[axis] = lo[axis], grew = true;
                if (hi[axis] > at->hi[axis]) at->hi[axis] = hi[axis], grew = true;
            }
            if (!grew) break;
        }
    }
    _dirty.clear();
}

void SolidQueryTree::SetLeafBox(Node& leaf) const {
    if (leaf.item == kNone) {
        // An empty leaf overlaps nothing and widens nothing.
        for (int axis = 0; axis < 3; ++axis) {
            leaf.lo[axis] = BT_LARGE_FLOAT;
            leaf.hi[axis] = -BT_LARGE_FLOAT;
        }
        return;
    }
    const btDbvtVolume& box = _boxes[static_cast<size_t>(leaf.item)];
    for (int axis = 0; axis < 3; ++axis) {
        leaf.lo[axis] = box.Mins()[axis];
        leaf.hi[axis] = box.Maxs()[axis];
    }
}

void SolidQueryTree::Refit() const {
    _dirty.clear();
    _refitAll = false;
    if (!_hasRoot) return;
    // A pair lies after its parent's pair (they are handed out as the build
    // walks down), so from the last pair back every node's children are
    // done before the node itself.
    for (size_t pair = _pairs.size(); pair-- > 1;) {
        Node* children = _pairs[pair].node;
        for (int side = 0; side < 2; ++side)
            if (children[side].child < 0) SetLeafBox(children[side]);
        Node& parent = NodeAt(_parent[pair]);
        for (int axis = 0; axis < 3; ++axis) {
            parent.lo[axis] = std::min(children[0].lo[axis], children[1].lo[axis]);
            parent.hi[axis] = std::max(children[0].hi[axis], children[1].hi[axis]);
        }
    }
    if (NodeAt(0).child < 0) SetLeafBox(NodeAt(0));
}

void SolidQueryTree::Optimize() {
    // Newcomers join, and holes close, only in a rebuild; and once many
    // leaves have moved, their neighbours in the tree are no longer the ones
    // beside them. A rebuild costs a pass over the items and a sort, about
    // what following that many moves one by one would cost, and it leaves
    // the tree tight. Fewer moves are followed in place before the next query.
    const auto items = static_cast<int32_t>(_proxies.size());
    if (_added > 0 || 4 * _dead > items || 8 * _movedSinceBuild > items) Build();
}

void SolidQueryTree::Build() const {
    _added = 0;
    _dead = 0;
    _dirty.clear();
    _refitAll = false;
    _movedSinceBuild = 0;
    _loose.clear();
    _pairs.clear();
    _parent.clear();
    _hasRoot = false;
    const size_t n = _proxies.size();
    if (n == 0) return;
    // The arena's extent, and the items that span a large share of it.
    btVector3 sceneLo = _boxes[0].Mins(), sceneHi = _boxes[0].Maxs();
    for (const btDbvtVolume& box : _boxes) {
        sceneLo.setMin(box.Mins());
        sceneHi.setMax(box.Maxs());
    }
    const btVector3 sceneSize = sceneHi - sceneLo;
    const btScalar large = kLargeShare * btMax(sceneSize.x(), btMax(sceneSize.y(), sceneSize.z()));
    // The others are sorted along a Morton curve through their centres.
    btVector3 centreLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), centreHi = -centreLo;
    _keys.clear();
    for (size_t i = 0; i < n; ++i) {
        _leafOf[i] = kNone;
        const btVector3 size = _boxes[i].Lengths();
        if (btMax(size.x(), btMax(size.y(), size.z())) > large) {
            _loose.push_back(static_cast<int32_t>(i));
            continue;
        }
        const btVector3 centre = _boxes[i].Center();
        centreLo.setMin(centre);
        centreHi.setMax(centre);
        _keys.push_back(i);
    }
    if (_keys.empty()) return;
    const btVector3 span = centreHi - centreLo;
    // One scale for all three axes: cells are cubes, so the curve splits a
    // flat arena across its length and breadth before its height.
    const btScalar longest = btMax(span.x(), btMax(span.y(), span.z()));
    const float unit = longest > 0 ? 1023.0f / float(longest) : 0.0f;
    const float scale[3] = {unit, unit, unit};
    for (uint64_t& key : _keys) {
        const btVector3 centre = _boxes[static_cast<size_t>(key)].Center();
        const uint32_t code = Spread(Quantize(centre.x(), centreLo.x(), scale[0])) << 2 |
                              Spread(Quantize(centre.y(), centreLo.y(), scale[1])) << 1 |
                              Spread(Quantize(centre.z(), centreLo.z(), scale[2]));
        key |= uint64_t(code) << 32;
    }
    if (_keys.size() < 1024) {
        std::sort(_keys.begin(), _keys.end());
    } else {
        // Least significant digit first, ten bits a pass, over the 30 bits of
        // the code (the item numbers below them are in order already).
        _keysSwap.resize(_keys.size());
        for (int shift = 32; shift < 62; shift += 10) {
            size_t count[1025] = {};
            for (uint64_t key : _keys) ++count[((key >> shift) & 1023u) + 1];
            for (size_t d = 1; d <= 1024; ++d) count[d] += count[d - 1];
            for (uint64_t key : _keys) _keysSwap[count[(key >> shift) & 1023u]++] = key;
            _keys.swap(_keysSwap);
        }
    }
    const size_t leaves = _keys.size();
    _pairs.resize(leaves);  // the root's pair, then one pair per internal node
    _parent.assign(leaves, kNone);
    _hasRoot = true;
    _nextPair = 1;
    BuildRange(0, 0, leaves);
}

void SolidQueryTree::BuildRange(int32_t index, size_t lo, size_t hi) const {
    Node& node = NodeAt(index);
    if (hi - lo == 1) {
        const auto item = static_cast<int32_t>(_keys[lo] & 0xffffffffu);
        const btDbvtVolume& box = _boxes[static_cast<size_t>(item)];
        for (int axis = 0; axis < 3; ++axis) {
            node.lo[axis] = box.Mins()[axis];
            node.hi[axis] = box.Maxs()[axis];
        }
        node.child = kNone;
        node.item = item;
        _leafOf[static_cast<size_t>(item)] = index;
        return;
    }
    // Split where the highest differing bit of the codes turns to one, or in
    // the middle when every code in the range is the same.
    const auto first = static_cast<uint32_t>(_keys[lo] >> 32), last = static_cast<uint32_t>(_keys[hi - 1] >> 32);
    size_t split = lo + (hi - lo) / 2;
    if (first != last) {
        const int bit = 31 - __builtin_clz(first ^ last);
        const uint64_t bound = uint64_t(first | ((1u << bit) - 1u)) << 32 | 0xffffffffu;
        split = static_cast<size_t>(std::upper_bound(_keys.begin() + static_cast<std::ptrdiff_t>(lo),
                                                     _keys.begin() + static_cast<std::ptrdiff_t>(hi), bound) -
                                    _keys.begin());
    }
    const int32_t pair = _nextPair++;
    _parent[static_cast<size_t>(pair)] = index;
    const int32_t left = 2 * pair, right = left + 1;
    BuildRange(left, lo, split);
    BuildRange(right, split, hi);
    const Node& a = NodeAt(left);
    const Node& b = NodeAt(right);
    for (int axis = 0; axis < 3; ++axis) {
        node.lo[axis] = std::min(a.lo[axis], b.lo[axis]);
        node.hi[axis] = std::max(a.hi[axis], b.hi[axis]);
    }
    node.child = left;
    node.item = kNone;
}

bool SolidQueryTree::Covers(const btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max) const {
    const int32_t item = ItemOf(proxy);
    return item != kNone && _boxes[static_cast<size_t>(item)].Contain(btDbvtVolume::FromMM(min, max));
}

void SolidQueryTree::Found(int32_t item) const {
    // The exact test of each candidate reads its proxy, object and shape:
    // asked for now, they arrive while the walk goes on.
    btBroadphaseProxy* proxy = _proxies[static_cast<size_t>(item)];
    const btCollisionObject* object = _objects[static_cast<size_t>(item)];
    __builtin_prefetch(proxy);
    __builtin_prefetch(object);
    __builtin_prefetch(reinterpret_cast<const char*>(object) + 64);
    _found.push_back(proxy);
}

void SolidQueryTree::Gather(const btVector3& min, const btVector3& max) const {
    if (_added > kMaxAdded || !_dirty.empty() || _refitAll) Follow();
    _found.clear();
    for (int32_t item : _loose) {
        const btDbvtVolume& box = _boxes[static_cast<size_t>(item)];
        if (Overlaps(&box.Mins()[0], &box.Maxs()[0], min, max)) Found(item);
    }
    if (!_hasRoot) return;
    const Node& root = NodeAt(0);
    if (!Overlaps(root.lo, root.hi, min, max)) return;
    if (root.child < 0) {
        if (root.item != kNone) Found(root.item);
        return;
    }
    // Level by level: the pairs of a level are asked for together, so their
    // misses overlap (the candidates' order does not matter to the queries).
    _row.clear();
    _row.push_back(root.child >> 1);
    while (!_row.empty()) {
        _nextRow.clear();
        for (int32_t index : _row) {
            for (const Node& node : _pairs[static_cast<size_t>(index)].node) {
                if (!Overlaps(node.lo, node.hi, min, max)) continue;
                if (node.child >= 0) {
                    __builtin_prefetch(&_pairs[static_cast<size_t>(node.child >> 1)]);
                    _nextRow.push_back(node.child >> 1);
                } else if (node.item != kNone) {
                    Found(node.item);
                }
            }
        }
        _row.swap(_nextRow);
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
