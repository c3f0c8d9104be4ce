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
    auto* moving = static_cast<btBroadphaseProxy*>(leaf->data);
    // Last in, first out, the second child pushed last: the walk goes down
    // the second child first, as Bullet's does.
    _walk.clear();
    _walk.push_back(root);
    while (!_walk.empty()) {
        const btDbvtNode* node = _walk.back();
        _walk.pop_back();
        if (node == leaf || !Intersect(node->volume, leaf->volume)) continue;
        if (node->isinternal()) {
            __builtin_prefetch(node->childs[0]);
            __builtin_prefetch(node->childs[1]);
            _walk.push_back(node->childs[0]);
            _walk.push_back(node->childs[1]);
        } else {
            m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(node->data), moving);
            ++m_newpairs;
        }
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
