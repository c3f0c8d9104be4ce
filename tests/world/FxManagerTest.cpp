#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/FxManager.h"
#include "world/FxManagerSettings.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

using FxType = FxManager::FxType;

// A manager with three kinds: a burst that must be seen by the camera (pool
// 2, life 1 s), a splat that need not be (pool 1, life 0.5 s), and a display
// label (pool 1, life 1 s). The camera at the origin looks down +Z. One frame
// is 0.02 s.
class FxManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderModule::Register();
        Application::RegisterTypes();
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();

        auto settings = std::make_unique<FxManagerSettings>();
        settings->effects.push_back(Entry(FxType::DuckyTake, "Burst", 2, 1.0f, true));
        settings->effects.push_back(Entry(FxType::BloodOnTheFloor, "Splat", 1, 0.5f, false));
        settings->effects.push_back(Entry(FxType::GreatLabel, "Label", 1, 1.0f, false));
        FxManagerSettings* raw = settings.get();
        Assets::Register("TestFx", std::move(settings));

        GameObject* go = GameObject::Create("Fx");
        go->SetActive(false);
        go->transform()->SetPosition({0, -50, 0});
        manager = go->AddComponent<FxManager>();
        manager->settings = raw;
        go->SetActive(true);
        display = GameObject::Create("Display")->transform();
        manager->SetGameUITransform(display);
        Frames(1);
    }

    FxManagerSettings::Fx Entry(FxType type, const std::string& name, int pool, float life, bool visible) {
        GameObject* t = GameObject::CreateDetached(name);
        auto* particles = t->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        FxManagerSettings::Fx fx;
        fx.fxType = type;
        fx.effectTemplate = t;
        fx.poolSize = pool;
        fx.lifeTime = life;
        fx.onlyVisibleByCamera = visible;
        templates.push_back(t);
        return fx;
    }

    GameObject* Spawn(FxType type, Vector3 at = {0, 0, 10}) {
        return manager->SpawnEffect(type, at, Quaternion::identity());
    }

    Camera* camera = nullptr;
    FxManager* manager = nullptr;
    Transform* display = nullptr;
    std::vector<GameObject*> templates;
};

TEST_F(FxManagerTest, ThePoolsAreFilledWhenTheManagerWakes) {
    EXPECT_EQ(FxManager::Instance(), manager);
    EXPECT_EQ(manager->PoolSize(FxType::DuckyTake), 2u);
    EXPECT_EQ(manager->PoolSize(FxType::BloodOnTheFloor), 1u);
    for (const auto& copy : *manager->GetPool(FxType::DuckyTake)) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), manager->transform());
    }
}

TEST_F(FxManagerTest, NoneShowsNothingAndAnUnknownKindIsLogged) {
    LogCapture capture;
    EXPECT_EQ(Spawn(FxType::None), nullptr);
    EXPECT_EQ(capture.Entries().size(), 0u);
    EXPECT_EQ(Spawn(FxType::Magnet), nullptr);
    EXPECT_TRUE(capture.ContainsError("FxManager Magnet fx not found!"));
}

// Pool 2 and three spawns within the life time: the pool grows to 3; after
// expiry all three are back, inactive, under the manager, and are reused in
// list order.
TEST_F(FxManagerTest, AnExhaustedPoolGrowsAndExpiredCopiesAreReusedInOrder) {
    GameObject* a = Spawn(FxType::DuckyTake, {1, 2, 10});
    GameObject* b = Spawn(FxType::DuckyTake);
    GameObject* c = Spawn(FxType::DuckyTake);
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(manager->PoolSize(FxType::DuckyTake), 3u);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 10));
    EXPECT_EQ(manager->ActiveCount(), 3u);

    a->GetComponent<ParticleSystem>()->Emit(5);
    Frames(51);
    EXPECT_EQ(manager->ActiveCount(), 0u);
    for (GameObject* copy : {a, b, c}) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), manager->transform());
    }
    EXPECT_EQ(a->GetComponent<ParticleSystem>()->particleCount(), 0);
    const auto& pool = *manager->GetPool(FxType::DuckyTake);
    EXPECT_EQ(Spawn(FxType::DuckyTake), pool[0].get());
    EXPECT_EQ(Spawn(FxType::DuckyTake), pool[1].get());
    EXPECT_EQ(manager->PoolSize(FxType::DuckyTake), 3u);
}

// Three shown effects; the middle one ends first, and the two others, of
// different kinds with the same life time, end in one frame: the lists stay
// aligned through both removals.
TEST_F(FxManagerTest, EffectsEndingTogetherAreAllReturnedAndTheListsStayAligned) {
    GameObject* burst = Spawn(FxType::DuckyTake);
    GameObject* splat = Spawn(FxType::BloodOnTheFloor);
    GameObject* label = manager->SpawnGameUIEffect(FxType::GreatLabel, {0, 0, 10}, Quaternion::identity());
    ASSERT_TRUE(burst && splat && label);
    Frames(30);
    EXPECT_FALSE(splat->activeSelf());
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(manager->ActiveCount(), 2u);
    Frames(21);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(manager->ActiveCount(), 0u);
}

TEST_F(FxManagerTest, ADisplayEffectIsShownUnderTheDisplayAndComesBack) {
    GameObject* label = manager->SpawnGameUIEffect(FxType::GreatLabel, {0, 0, 10}, Quaternion::identity());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform()->parent(), display);
    const Vector3 screen = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(label->transform()->position().x, screen.x, 1e-3f);
    EXPECT_NEAR(label->transform()->position().y, screen.y, 1e-3f);
    Frames(51);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->transform()->parent(), manager->transform());
}

// A kind that must be seen: behind the camera nothing shows; exactly on the
// edge of the view it does. Kinds that need not be seen show anywhere.
TEST_F(FxManagerTest, KindsThatMustBeSeenSkipPlacesOutOfView) {
    LogCapture capture;
    EXPECT_EQ(Spawn(FxType::DuckyTake, {0, 0, -10}), nullptr);
    const Vector3 edge = camera->ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
    const Vector3 outside = camera->ViewportToWorldPoint({1.05f, 0.5f, 10.0f});
    EXPECT_EQ(Spawn(FxType::DuckyTake, outside), nullptr);
    EXPECT_NE(Spawn(FxType::DuckyTake, edge), nullptr);
    EXPECT_NE(Spawn(FxType::BloodOnTheFloor, {0, 0, -10}), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

TEST_F(FxManagerTest, TheLabelOfAPowerupType) {
    using P = PowerupsSettings::PowerupType;
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(P::Speed), FxType::Speedup);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(P::Magnet), FxType::Magnet);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(P::MathPlus), FxType::MathPlus);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(P::MathMinus), FxType::MathMinus);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(P::MathMultiply), FxType::MathMultiply);
}

}  // namespace
