#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/FoamBlock.h"
#include "world/FoamBreaker.h"
#include "world/FoamController.h"
#include "world/FoamDestroyer.h"
#include "world/FoamDestroyerMono.h"
#include "world/FoamDestroyerObject.h"
#include "world/FoamRenderer.h"
#include "world/FoamSpawner.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// A foam field built in code over a box of "Water": block templates with a
// trigger and a shadow child, as the shipped block has, the grid and shrink
// list assets, and a spawner with a renderer.
class FoamTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::Install();
        RenderModule::Register();
        WorldModule::Register();
        Random::InitState(3);
        grid = Make<FoamController>("FoamController");
        shrink = Make<FoamDestroyer>("FoamDestroyer");

        blockTemplate = GameObject::CreateDetached("Block");
        auto* trigger = blockTemplate->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({0.9f, 0.4f, 0.9f});
        GameObject* shadow = GameObject::CreateDetached("Shadow");
        shadow->transform()->SetParent(blockTemplate->transform(), false);
        shadow->SetActive(false);
        auto* block = blockTemplate->AddComponent<FoamBlock>();
        block->killTags = {"Agent"};
        block->foamController = grid;
        block->foamDestroyer = shrink;
        block->foamCollider = trigger;
        block->foamShadow = shadow;

        GameObject* go = GameObject::Create("Foam");
        go->SetActive(false);
        renderer = go->AddComponent<FoamRenderer>();
        go->AddComponent<FoamDestroyerMono>()->foamDestroyer = shrink;
        spawner = go->AddComponent<FoamSpawner>();
        spawner->foamTemplate = block;
        spawner->foamController = grid;
        spawner->foamRenderer = renderer;
        spawner->spawnOnStart = false;
        go->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
    }

    template <class T>
    T* Make(const std::string& name) {
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        Assets::Register(name, std::move(asset));
        return raw;
    }

    static GameObject* Water(const Vector3& centre, const Vector3& size) {
        GameObject* water = GameObject::Create("Water");
        water->SetLayer(LayerMask::NameToLayer("Water"));
        water->transform()->SetPosition(centre);
        water->AddComponent<BoxCollider>()->SetSize(size);
        return water;
    }

    // Water under the whole grid of width x height cells of size 1.
    int SpawnOverWater(int width, int height) {
        Water({0, -0.5f, 0}, {static_cast<float>(width) + 2, 1, static_cast<float>(height) + 2});
        spawner->gridSize = {width, height};
        return spawner->Spawn();
    }

    bool ColliderOn(int i, int j) const { return grid->GetBlock(i, j)->foamCollider->enabled(); }
    bool ShadowOn(int i, int j) const { return grid->GetBlock(i, j)->foamShadow->activeSelf(); }

    std::set<std::pair<int, int>> CellsWithColliderOn() const {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < grid->height(); ++i)
            for (int j = 0; j < grid->width(); ++j)
                if (grid->GetBlock(i, j) && ColliderOn(i, j)) out.insert({i, j});
        return out;
    }
    int BlocksInGrid() const {
        int n = 0;
        for (int i = 0; i < grid->height(); ++i)
            for (int j = 0; j < grid->width(); ++j) n += grid->GetBlock(i, j) ? 1 : 0;
        return n;
    }
    std::set<std::pair<int, int>> CellsWithShadowOn() const {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < grid->height(); ++i)
            for (int j = 0; j < grid->width(); ++j)
                if (grid->GetBlock(i, j) && ShadowOn(i, j)) out.insert({i, j});
        return out;
    }

    // A duck's capsule (tagged "Agent") standing at the position.
    static GameObject* Duck(const Vector3& at, float radius = 0.2f) {
        GameObject* duck = GameObject::Create("Duck");
        duck->SetTag("Agent");
        duck->transform()->SetPosition(at);
        auto* capsule = duck->AddComponent<CharacterController>();
        capsule->SetRadius(radius);
        capsule->SetHeight(1.0f);
        capsule->SetCenter({0, 0.5f, 0});
        return duck;
    }

    FoamController* grid = nullptr;
    FoamDestroyer* shrink = nullptr;
    GameObject* blockTemplate = nullptr;
    FoamSpawner* spawner = nullptr;
    FoamRenderer* renderer = nullptr;
};

TEST_F(FoamTest, TheGridLaysBlocksAroundTheSpawnerOnlyOverWater) {
    // Water under columns 0 to 2 only (x from -2.5 to 0.5); column 3 is dry.
    Water({-1, -0.5f, 0}, {3, 1, 4});
    spawner->gridSize = {4, 3};
    EXPECT_EQ(spawner->Spawn(), 9);
    ASSERT_EQ(grid->width(), 4);
    ASSERT_EQ(grid->height(), 3);
    ASSERT_NE(grid->GetBlock(0, 0), nullptr);
    EXPECT_FLOAT_EQ(grid->GetBlock(0, 0)->transform()->localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(grid->GetBlock(0, 0)->transform()->localPosition().z, -1.5f);
    EXPECT_FLOAT_EQ(grid->GetBlock(2, 2)->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(grid->GetBlock(2, 2)->transform()->localPosition().z, 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->GetBlock(i, 3), nullptr) << "row " << i;
    EXPECT_EQ(grid->GetBlock(1, 2)->gridCoordinates(), Vector2Int(2, 1));
    // Every block starts untouchable, and the renderer draws each one once.
    EXPECT_TRUE(CellsWithColliderOn().empty());
    EXPECT_EQ(renderer->blockCount(), 9);
    EXPECT_EQ(renderer->shadowCount(), 0);
}

TEST_F(FoamTest, EachBlockDrawsItsOwnHeightAndABadBlockSizeIsRefused) {
    spawner->randomOffset = {0, 0.05f, 0};
    SpawnOverWater(30, 30);
    // A running sum of 900 draws in +-0.05 would wander far off the water.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j)
            ASSERT_LE(std::fabs(grid->GetBlock(i, j)->transform()->localPosition().y), 0.05f + 1e-6f);

    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        LogCapture log;
        spawner->blockSize = bad;
        EXPECT_EQ(spawner->Spawn(), 0);
        EXPECT_TRUE(log.ContainsError("blockSize must be above 0"));
    }
}

TEST_F(FoamTest, KillingACornerBlockOpensOnlyItsNeighbours) {
    SpawnOverWater(3, 3);
    FoamBlock* corner = grid->GetBlock(0, 0);
    Transform* cornerTransform = corner->transform();
    corner->ActivateCollider();
    Duck(cornerTransform->position());
    Frames(1);  // the trigger meets the duck in the physics step

    EXPECT_EQ(grid->GetBlock(0, 0), nullptr);
    EXPECT_FALSE(corner->foamCollider->enabled());
    EXPECT_EQ(CellsWithShadowOn(), (std::set<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(CellsWithColliderOn(), (std::set<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}));
    ASSERT_EQ(shrink->blocks().size(), 1u);
    EXPECT_EQ(shrink->blocks()[0].transform.get(), cornerTransform);
    // Shadows are drawn along the new edge; the block shrinks in its slot.
    EXPECT_EQ(renderer->shadowCount(), 2);
    EXPECT_EQ(renderer->shrinkingCount(), 1);

    // A second kill of the same block (two contacts) adds no second entry.
    shrink->StartDestroyFoamBlock(cornerTransform);
    EXPECT_EQ(shrink->blocks().size(), 1u);
}

// The shipped way: blocks without triggers, broken by the duck's
// FoamBreaker over a circle as wide as its capsule.
TEST_F(FoamTest, TheEatenAreaFollowsADuckThroughTheField) {
    FoamBlock* block = blockTemplate->GetComponent<FoamBlock>();
    Object::DestroyImmediate(block->foamCollider.get());
    block->foamCollider = nullptr;
    SpawnOverWater(12, 3);
    // Placed in the foam, the duck wakes the cells around it.
    GameObject* duck = Duck({-6.0f, 0, -0.5f});
    duck->AddComponent<FoamDestroyerObject>()->foamController = grid;
    auto* capsule = duck->GetComponent<CharacterController>();
    auto* breaker = duck->AddComponent<FoamBreaker>();
    breaker->foamController = grid;
    breaker->characterController = capsule;
    for (int f = 0; f < 100; ++f) {
        capsule->Move({0.1f, 0, 0});
        Frames(1);
    }
    // The duck crossed the middle row from column 0 to 10: every cell of
    // its path is gone, the rows beside it stay.
    for (int j = 0; j <= 10; ++j) EXPECT_EQ(grid->GetBlock(1, j), nullptr) << "column " << j;
    for (int j = 0; j < 12; ++j) {
        EXPECT_NE(grid->GetBlock(0, j), nullptr) << "column " << j;
        EXPECT_NE(grid->GetBlock(2, j), nullptr) << "column " << j;
    }
    EXPECT_NE(grid->GetBlock(1, 11), nullptr);
    Frames(30);  // the last ones have shrunk away
    EXPECT_TRUE(shrink->blocks().empty());
    EXPECT_EQ(renderer->blockCount(), 36 - 11);

    // Grown wide, it eats the rows beside its lane too; another tag eats nothing.
    capsule->transform()->SetLocalScale({3, 1, 3});  // radius 0.6
    for (int f = 0; f < 10; ++f) {
        capsule->Move({-0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(grid->GetBlock(0, 9), nullptr);
    EXPECT_EQ(grid->GetBlock(2, 9), nullptr);
    duck->SetTag("Untagged");
    const int left = BlocksInGrid();
    for (int f = 0; f < 30; ++f) {
        capsule->Move({-0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_NE(grid->GetBlock(0, 6), nullptr);
    EXPECT_EQ(BlocksInGrid(), left);
}

TEST_F(FoamTest, ABlockShrinksLinearlyAndTwoFinishingTogetherAreBothRemoved) {
    shrink->destroyTime = 0.5f;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    a->transform()->SetLocalScale({2, 2, 2});
    shrink->StartDestroyFoamBlock(a->transform());
    shrink->StartDestroyFoamBlock(b->transform());
    shrink->UpdateFoam(0.25f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().y, 0.5f);
    shrink->StartDestroyFoamBlock(c->transform());  // later: still shrinking
    shrink->UpdateFoam(0.25f);
    ASSERT_EQ(shrink->blocks().size(), 1u);
    EXPECT_EQ(shrink->blocks()[0].transform.get(), c->transform());
    EXPECT_EQ(a->transform()->localScale(), Vector3::zero());
    // Finished blocks are switched off (they go with their level).
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(FoamTest, AShrinkTimeOfZeroRemovesAtOnceAndFreedBlocksAreDropped) {
    shrink->destroyTime = 0.0f;
    GameObject* a = GameObject::Create("A");
    GameObject* gone = GameObject::Create("Gone");
    shrink->StartDestroyFoamBlock(a->transform());
    shrink->StartDestroyFoamBlock(gone->transform());
    Object::DestroyImmediate(gone);  // freed with its scene, say
    shrink->UpdateFoam(0.0f);
    EXPECT_TRUE(shrink->blocks().empty());
    EXPECT_FALSE(a->activeSelf());
    const Vector3 s = a->transform()->localScale();
    EXPECT_FALSE(std::isnan(s.x));
    EXPECT_EQ(s, Vector3::zero());

    // A negative time in content loads as 0.
    LogCapture log;
    shrink->destroyTime = -1.0f;
    shrink->OnLoaded();
    EXPECT_EQ(shrink->destroyTime, 0.0f);
    EXPECT_TRUE(log.ContainsError("destroyTime"));
}

TEST_F(FoamTest, AnObjectWakesTheCellsAroundItThatAreInTheGrid) {
    SpawnOverWater(4, 3);
    GameObject* thing = GameObject::Create("Thing");
    struct Case {
        Vector3 at;
        std::set<std::pair<int, int>> woken;
    };
    const Case cases[] = {
        // Centre of [1, 1]: itself and its eight neighbours.
        {{-1.0f, 0, -0.5f}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        // One column left of the grid (column -1, row 1): only column 0.
        {{-3.0f, 0, -0.5f}, {{0, 0}, {1, 0}, {2, 0}}},
        // Half a cell between columns 0 and 1 of row 0 rounds to the even column 0.
        {{-1.5f, 0, -1.5f}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        // Far away: nothing.
        {{50.0f, 0, 50.0f}, {}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) grid->GetBlock(i, j)->foamCollider->SetEnabled(false);
        thing->transform()->SetPosition(c.at);
        grid->OnInteractableObjectSpawn(thing->transform());
        EXPECT_EQ(CellsWithColliderOn(), c.woken) << "at " << c.at.x << ", " << c.at.z;
    }
}

TEST_F(FoamTest, AStaleGridAfterAReloadReadsAsEmptyCells) {
    SpawnOverWater(4, 3);
    ASSERT_NE(grid->GetBlock(1, 1), nullptr);
    // The level goes with its scene; the grid asset stays.
    Object::DestroyImmediate(spawner->gameObject());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(grid->GetBlock(i, j), nullptr);
    GameObject* thing = GameObject::Create("Thing");
    grid->OnInteractableObjectSpawn(thing->transform());
    grid->OnDestroyFoamBlock(1, 1);
    grid->OnDestroyFoamBlock(-1, 0);   // outside: nothing
    grid->OnDestroyFoamBlock(4, 99);
    grid->OnLevelInitialize();
    EXPECT_EQ(grid->width(), 0);
    grid->OnInteractableObjectSpawn(thing->transform());  // no grid: nothing
}

}  // namespace
