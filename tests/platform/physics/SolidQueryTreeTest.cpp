#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "physics/PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Pellmoor::Platform;

// The controllers' sweeps and depenetration walk a tree of solids only. Each
// answer must be the one Bullet's own queries give over every object of the
// world (with the same rule for exact ties), however the arena changed.
class SolidQueryTreeTest : public PhysicsFixture {
protected:
    struct Answer {
        bool found = false;
        SweepHit hit;
    };
    static Answer SweepBy(bool throughBullet, const CharacterController* cc, const Vector3& from, const Vector3& to) {
        PhysicsWorld& world = PhysicsWorld::Get();
        world.controllerQueriesThroughBullet = throughBullet;
        Answer a;
        a.found = world.SweepController(cc, from, to, a.hit);
        world.controllerQueriesThroughBullet = false;
        return a;
    }
    static Vector3 PushBy(bool throughBullet, const CharacterController* cc, const Vector3& at) {
        PhysicsWorld& world = PhysicsWorld::Get();
        world.controllerQueriesThroughBullet = throughBullet;
        const Vector3 push = world.PenetrationPush(cc, at);
        world.controllerQueriesThroughBullet = false;
        return push;
    }
    static std::string Name(const SweepHit& h) { return h.collider ? h.collider->gameObject()->name() : "-"; }

    // Random sweeps and probes through the arena, and sweeps straight down
    // onto the seams of the block grid; returns how many sweeps hit.
    int ExpectSameAnswers(const CharacterController* cc, std::mt19937& rng, const char* stage) {
        std::uniform_real_distribution<float> across(-9, 9), up(0.2f, 4.5f), len(0.05f, 7), unit(-1, 1);
        int hits = 0;
        auto compare = [&](const Vector3& from, const Vector3& to) {
            const Answer tree = SweepBy(false, cc, from, to);
            const Answer bullet = SweepBy(true, cc, from, to);
            std::ostringstream where;
            where << stage << ": sweep " << from << " -> " << to;
            ASSERT_EQ(tree.found, bullet.found) << where.str() << " (" << Name(bullet.hit) << ")";
            if (!tree.found) return;
            ++hits;
            EXPECT_EQ(Name(tree.hit), Name(bullet.hit)) << where.str();
            EXPECT_EQ(tree.hit.fraction, bullet.hit.fraction) << where.str();
            EXPECT_LT(Vector3::Distance(tree.hit.normal, bullet.hit.normal), 1e-4f) << where.str();
        };
        for (int i = 0; i < 400; ++i) {
            const Vector3 from(across(rng), up(rng), across(rng));
            Vector3 dir(unit(rng), unit(rng), unit(rng));
            if (dir.sqrMagnitude() < 1e-4f) dir = Vector3(1, 0, 0);
            compare(from, from + dir.normalized() * len(rng));
        }
        for (int x = -4; x <= 4; ++x)
            for (int z = -4; z <= 4; ++z) compare(Vector3(float(x), 3.5f, float(z)), Vector3(float(x), 0.5f, float(z)));
        for (int i = 0; i < 300; ++i) {
            const Vector3 at(across(rng), up(rng) * 0.5f, across(rng));
            const Vector3 tree = PushBy(false, cc, at), bullet = PushBy(true, cc, at);
            EXPECT_LT(Vector3::Distance(tree, bullet), 1e-5f)
                << stage << ": probe at " << at << " " << tree << " vs " << bullet;
        }
        return hits;
    }
};

TEST_F(SolidQueryTreeTest, SweepsAndPushesMatchBulletsOwnQueriesInADenseArenaAsItChanges) {
    constexpr int kIgnored = 9, kOther = 10;
    Physics::IgnoreLayerCollision(0, kIgnored);
    Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    for (int side = -1; side <= 1; side += 2) {
        Box("WallX" + std::to_string(side), {10.5f * side, 2, 0}, {1, 4, 22});
        Box("WallZ" + std::to_string(side), {0, 2, 10.5f * side}, {22, 4, 1});
    }
    // Unit blocks side by side: every seam is a tie for a capsule coming down on it.
    std::vector<BoxCollider*> blocks;
    for (int x = -4; x < 4; ++x)
        for (int z = -4; z < 4; ++z)
            blocks.push_back(Box("Block" + std::to_string(blocks.size()), {x + 0.5f, 0.5f, z + 0.5f}, {1, 1, 1}));
    for (int i = 0; i < 6; ++i) blocks.push_back(Box("Top" + std::to_string(i), {i - 2.5f, 1.5f, 0.5f}, {1, 1, 1}));
    std::mt19937 rng(22);
    std::uniform_real_distribution<float> across(-9.5f, 9.5f), up(0.1f, 4), size(0.2f, 1.2f);
    std::vector<Collider*> triggers;
    for (int i = 0; i < 300; ++i) {
        const Vector3 at(across(rng), up(rng), across(rng));
        if (i % 2) triggers.push_back(Sphere("Toy" + std::to_string(i), at, size(rng) * 0.5f, true));
        else triggers.push_back(Box("Zone" + std::to_string(i), at, {size(rng), size(rng), size(rng)}, 0, true));
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
        Collider* c =
            (i % 3) ? static_cast<Collider*>(
                          Sphere("Ball" + std::to_string(i), {across(rng), 3 + i * 0.3f, across(rng)}, 0.3f))
                    : Box("Crate" + std::to_string(i), {across(rng), 3 + i * 0.3f, across(rng)}, {0.6f, 0.6f, 0.6f});
        bodies.push_back(c->gameObject()->AddComponent<Rigidbody>());
    }
    Rigidbody* lift = Box("Lift", {6, 1, -6}, {2, 0.5f, 2})->gameObject()->AddComponent<Rigidbody>();
    lift->SetIsKinematic(true);
    CharacterController* other = Controller("Other", {-6, 1.1f, 6});
    CharacterController* cc = Controller("Agent", {0, 5, -8});

    Frames(150);  // the bodies land and most fall asleep
    int hits = ExpectSameAnswers(cc, rng, "settled");

    // Kinds, layers and places change: a block becomes a trigger, one is
    // switched off, one moves to a layer the controller ignores and one to
    // another layer it meets; a trigger becomes solid; a body is carried
    // off, the lift rises and the other controller walks.
    blocks[3]->SetIsTrigger(true);
    blocks[12]->SetEnabled(false);
    blocks[20]->gameObject()->SetLayer(kIgnored);
    blocks[21]->gameObject()->SetLayer(kOther);
    triggers[0]->SetIsTrigger(false);
    triggers[1]->SetIsTrigger(false);
    bodies[0]->transform()->SetPosition({-2.5f, 2.6f, 2.5f});
    bodies[1]->gameObject()->SetActive(false);
    lift->MovePosition({6, 1.7f, -6});
    other->Move({1.5f, 0, -1});
    Frames(3);
    hits += ExpectSameAnswers(cc, rng, "changed");

    // Back again: the switched ones return.
    blocks[3]->SetIsTrigger(false);
    blocks[12]->SetEnabled(true);
    blocks[20]->gameObject()->SetLayer(0);
    bodies[1]->gameObject()->SetActive(true);
    Frames(2);
    hits += ExpectSameAnswers(cc, rng, "restored");
    EXPECT_GT(hits, 400);  // a dense arena: most sweeps meet something
}

TEST_F(SolidQueryTreeTest, AnExactTieGoesToTheLowerIdWhateverTheLayout) {
    // Two blocks share a seam under a capsule coming straight down; both are
    // met at the same fraction. The first made wins, on either side, and
    // whichever walk finds the candidates.
    struct Case {
        float firstX;
        bool throughBullet;
    };
    for (const Case& k : {Case{-0.5f, false}, Case{0.5f, false}, Case{-0.5f, true}, Case{0.5f, true}}) {
        BoxCollider* first = Box("First", {k.firstX, 0.5f, 0}, {1, 1, 1});
        BoxCollider* second = Box("Second", {-k.firstX, 0.5f, 0}, {1, 1, 1});
        CharacterController* cc = Controller("Agent", {5, 5, 5});
        Frames(1);
        const Answer a = SweepBy(k.throughBullet, cc, {0, 3, 0}, {0, 1, 0});
        ASSERT_TRUE(a.found);
        EXPECT_EQ(a.hit.collider, first) << "first block at x = " << k.firstX << (k.throughBullet ? " (Bullet)" : "");
        EXPECT_GT(a.hit.normal.y, 0.99f);  // up, give or take the edge
        for (Component* c : std::initializer_list<Component*>{first, second, cc})
            GameObject::DestroyImmediate(c->gameObject());
    }
}

TEST_F(SolidQueryTreeTest, BetweenStepsTheAnswersFollowSolidsAddedTakenAwayAndMoved) {
    // Between two steps the tree is not rebuilt: newcomers wait beside it,
    // leavers leave holes in it, and moved leaves stretch the nodes above.
    Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    std::vector<Collider*> solids;
    for (int x = -4; x < 4; ++x)
        for (int z = -4; z < 4; ++z)
            solids.push_back(Box("Block" + std::to_string(solids.size()), {x + 0.5f, 0.5f, z + 0.5f}, {1, 1, 1}));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-9.5f, 9.5f), up(0.2f, 4), size(0.3f, 1.5f);
    std::vector<Collider*> triggers;
    for (int i = 0; i < 100; ++i)
        triggers.push_back(Sphere("Toy" + std::to_string(i), {across(rng), up(rng), across(rng)}, 0.4f, true));
    for (int i = 0; i < 8; ++i)
        Sphere("Ball" + std::to_string(i), {across(rng), 2 + i * 0.5f, across(rng)}, 0.3f)
            ->gameObject()
            ->AddComponent<Rigidbody>();
    CharacterController* cc = Controller("Agent", {0, 6, -9});
    Frames(40);

    PhysicsWorld& world = PhysicsWorld::Get();
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i)
            solids.push_back(Box("New" + std::to_string(solids.size()), {across(rng), up(rng), across(rng)},
                                 {size(rng), size(rng), size(rng)}));
    };
    struct Stage {
        const char* name;
        std::function<void()> change;
    };
    const Stage stages[] = {
        {"a few added", [&] { add(5); }},
        {"many added", [&] { add(40); }},
        {"some taken away",
         [&] {
             // Old and new ones, so that later items fill the freed places.
             for (size_t i = 0; i < solids.size(); i += 3) GameObject::DestroyImmediate(solids[i]->gameObject());
             std::vector<Collider*> kept;
             for (size_t i = 0; i < solids.size(); ++i)
                 if (i % 3) kept.push_back(solids[i]);
             solids.swap(kept);
         }},
        {"moved",
         [&] {
             for (size_t i = 0; i < solids.size(); i += 2) {
                 Transform* t = solids[i]->transform();
                 // Every fourth one jumps across the arena, the others shift a little.
                 t->SetPosition(i % 4 ? t->position() + Vector3(0.3f, 0.2f, -0.3f)
                                      : Vector3(-t->position().x, t->position().y + 1, t->position().z));
             }
         }},
        {"kinds changed",
         [&] {
             for (size_t i = 0; i < 6; ++i) solids[i]->SetIsTrigger(true);
             for (size_t i = 0; i < 6; ++i) triggers[i]->SetIsTrigger(false);
         }},
    };
    for (const Stage& stage : stages) {
        stage.change();
        world.SyncAll();
        world.MirrorRecent();
        ExpectSameAnswers(cc, rng, stage.name);
    }
}
