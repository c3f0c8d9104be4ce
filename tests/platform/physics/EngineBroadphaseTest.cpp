#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/EngineBroadphase.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Pellmoor::Platform;

namespace {

struct Pair {
    int a, b;
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

std::vector<Pair> PairsOf(btBroadphaseInterface& broadphase) {
    std::vector<Pair> out;
    const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) out.push_back({pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid()});
    return out;
}

}  // namespace

// The engine's broadphase walks Bullet's trees itself when a moved proxy
// looks for new pairs. The solver's order follows the pair array, so the
// array must come out exactly as Bullet's own broadphase leaves it: same
// pairs, same order, step after step, through moves, jumps, rests (a proxy
// that stops moving goes over to the fixed tree), removals and newcomers.
TEST(EngineBroadphaseTest, PairsComeOutInBulletsOwnOrderThroughMovesJumpsRestsAndRemovals) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase bullet;
    EngineBroadphase engine;
    bullet.m_prediction = engine.m_prediction = btScalar(2);

    struct Thing {
        std::unique_ptr<btCollisionObject> object;
        btBroadphaseProxy* inBullet = nullptr;
        btBroadphaseProxy* inEngine = nullptr;
        btVector3 centre, half;
        bool moves = false;
    };
    std::mt19937 rng(22);
    std::uniform_real_distribution<float> across(-30, 30), up(0, 6), size(0.2f, 1.5f), step(-0.4f, 0.4f), unit(0, 1);
    std::vector<Thing> things;
    auto add = [&] {
        Thing t;
        t.object = std::make_unique<btCollisionObject>();
        t.object->setUserIndex(kObjectCollider);
        // A third are triggers, which the solids' tree leaves out.
        t.object->setUserIndex2(things.size() % 3 == 0 ? kFlagTrigger : 0);
        t.centre = btVector3(across(rng), up(rng), across(rng));
        t.half = btVector3(size(rng), size(rng), size(rng));
        t.moves = things.size() % 4 == 1;
        const btVector3 lo = t.centre - t.half, hi = t.centre + t.half;
        t.inBullet = bullet.createProxy(lo, hi, 0, t.object.get(), 1, -1, &dispatcher);
        t.inEngine = engine.createProxy(lo, hi, 0, t.object.get(), 1, -1, &dispatcher);
        things.push_back(std::move(t));
    };
    for (int i = 0; i < 900; ++i) add();

    for (int frame = 0; frame < 150; ++frame) {
        for (size_t i = 0; i < things.size(); ++i) {
            Thing& t = things[i];
            // Movers rest now and then (and so reach the fixed tree), and one
            // in a while jumps somewhere else.
            if (!t.moves || (frame / 20 + i) % 3 == 0) continue;
            if (unit(rng) < 0.02f)
                t.centre = btVector3(across(rng), up(rng), across(rng));
            else
                t.centre += btVector3(step(rng), step(rng) * 0.5f, step(rng));
            const btVector3 lo = t.centre - t.half, hi = t.centre + t.half;
            bullet.setAabb(t.inBullet, lo, hi, &dispatcher);
            engine.setAabb(t.inEngine, lo, hi, &dispatcher);
            // The new pairs of a move come at the end of the array.
            const btBroadphasePairArray& a = engine.getOverlappingPairCache()->getOverlappingPairArray();
            const btBroadphasePairArray& b = bullet.getOverlappingPairCache()->getOverlappingPairArray();
            ASSERT_EQ(a.size(), b.size()) << "frame " << frame << ", after moving " << i;
            for (int k = std::max(0, a.size() - 4); k < a.size(); ++k)
                ASSERT_TRUE(a[k].m_pProxy0->getUid() == b[k].m_pProxy0->getUid() &&
                            a[k].m_pProxy1->getUid() == b[k].m_pProxy1->getUid())
                    << "frame " << frame << ", after moving " << i << ", pair " << k;
        }
        if (frame % 25 == 10) {
            for (size_t i = frame % 7; i < things.size(); i += 37) {
                bullet.destroyProxy(things[i].inBullet, &dispatcher);
                engine.destroyProxy(things[i].inEngine, &dispatcher);
                things[i] = std::move(things.back());
                things.pop_back();
            }
            for (int i = 0; i < 20; ++i) add();
        }
        bullet.calculateOverlappingPairs(&dispatcher);
        engine.calculateOverlappingPairs(&dispatcher);
        ASSERT_EQ(PairsOf(engine), PairsOf(bullet)) << "frame " << frame;
        // The solids' tree holds every solid with a box around Bullet's.
        for (const Thing& t : things)
            ASSERT_EQ(engine.solids().Covers(t.inEngine, t.inEngine->m_aabbMin, t.inEngine->m_aabbMax),
                      t.object->getUserIndex2() == 0);
    }
    EXPECT_GT(PairsOf(bullet).size(), 100u);  // a crowded field: the walks meet plenty
    for (Thing& t : things) {
        bullet.destroyProxy(t.inBullet, &dispatcher);
        engine.destroyProxy(t.inEngine, &dispatcher);
    }
}
