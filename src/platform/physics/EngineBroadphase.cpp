#include "platform/physics/EngineBroadphase.h"

#include <cstdint>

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

namespace {

// Bullet's stage lists (btDbvtBroadphase.cpp keeps these to itself).
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

}  // namespace

void EngineBroadphase::CollideLeaf(const btDbvtNode* root, const btDbvtNode* leaf) {
    if (!root) return;
    // Bullet walks depth first, down the second child before the first, and
    // offers each overlapping leaf as it meets it. Here the walk goes level
    // by level over a row kept in that same order: each node that overlaps
    // gives way to its two children (second, first) in its place, and an
    // overlapping leaf stays in its place, marked, until the row holds only
    // such leaves. They are then in the order the depth-first walk meets
    // them. A whole level's nodes are asked for at once, so their misses
    // overlap instead of following one another down the tree.
    constexpr uintptr_t kFound = 1;  // nodes are aligned, the low bit is free
    _walk.clear();
    _walk.push_back(root);
    bool descending = true;
    while (descending) {
        descending = false;
        _next.clear();
        for (const btDbvtNode* entry : _walk) {
            if (reinterpret_cast<uintptr_t>(entry) & kFound) {
                _next.push_back(entry);
                continue;
            }
            if (entry == leaf || !Intersect(entry->volume, leaf->volume)) continue;
            if (entry->isinternal()) {
                __builtin_prefetch(entry->childs[1]);
                __builtin_prefetch(entry->childs[0]);
                _next.push_back(entry->childs[1]);
                _next.push_back(entry->childs[0]);
                descending = true;
            } else {
                _next.push_back(reinterpret_cast<const btDbvtNode*>(reinterpret_cast<uintptr_t>(entry) | kFound));
            }
        }
        _walk.swap(_next);
    }
    auto* moving = static_cast<btBroadphaseProxy*>(leaf->data);
    for (const btDbvtNode* entry : _walk) {
        const auto* node = reinterpret_cast<const btDbvtNode*>(reinterpret_cast<uintptr_t>(entry) & ~kFound);
        m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(node->data), moving);
        ++m_newpairs;
    }
}

void EngineBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const btVector3 previousMin = proxy->m_aabbMin;
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool docollide = false;
    if (proxy->stage == STAGECOUNT) {
        // Resting until now: from the fixed tree to the dynamic one.
        m_sets[FIXED_SET].remove(proxy->leaf);
        proxy->leaf = m_sets[DYNAMIC_SET].insert(aabb, proxy);
        docollide = true;
    } else {
        ++m_updates_call;
        if (Intersect(proxy->leaf->volume, aabb)) {
            // Moving: the leaf is fattened ahead along the move.
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            if (m_sets[DYNAMIC_SET].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
                ++m_updates_done;
                docollide = true;
            }
        } else {
            // Placed somewhere else.
            m_sets[DYNAMIC_SET].update(proxy->leaf, aabb);
            ++m_updates_done;
            docollide = true;
        }
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (docollide) {
        m_needcleanup = true;
        if (!m_deferedcollide) {
            CollideLeaf(m_sets[FIXED_SET].m_root, proxy->leaf);
            CollideLeaf(m_sets[DYNAMIC_SET].m_root, proxy->leaf);
        }
    }
    _solids.Moved(proxy, previousMin, aabbMin, aabbMax, m_prediction);
}

void EngineBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    _solids.Optimize();
}

}  // namespace Pellmoor::Platform
