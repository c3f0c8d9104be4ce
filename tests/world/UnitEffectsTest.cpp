#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/CoreModule.h"
#include "core/ScriptableEvent.h"
#include "core/TimerBehaviour.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "progress/UnitMaterialData.h"
#include "world/FxLabelMotion.h"
#include "world/FxManager.h"
#include "world/FxManagerSettings.h"
#include "world/RagdollController.h"
#include "world/UnitBlood.h"
#include "world/UnitDeathEffect.h"
#include "world/UnitModelRotator.h"
#include "world/UnitMovestepsController.h"
#include "world/UnitShadowRotationFixer.h"
#include "world/UnitWinEffect.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// Keeps every drop position raised on a channel.
class DropProbe : public ScriptableEvent::IListener {
public:
    void OnEvent(ScriptableEvent* e) override { drops.push_back(e->VectorParameter); }
    std::vector<Vector3> drops;
};

float YawOf(const Quaternion& q) {
    float y = q.eulerAngles().y;
    if (y > 180.0f) y -= 360.0f;
    return y;
}

// Units built in code: an arena root, a unit in it whose model carries the
// size, and ragdoll parts below the model. One frame is 0.02 s and one
// physics step.
class UnitEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::Install();
        RenderModule::Register();
        TweenModule::Install(true);
        CoreModule::Register();
        Application::RegisterTypes();
        Random::InitState(77);
        drop = Make<ScriptableEvent>("TestDrop");
        drop->Subscribe(&probe);
        arena = GameObject::Create("Arena")->transform();
        Frames(1);  // the engine's first frame has no elapsed time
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

    struct Unit {
        GameObject* go = nullptr;
        Transform* model = nullptr;
        UnitDeathEffect* death = nullptr;
        std::vector<Transform*> parts;  // model-local places in `partPlaces`
    };

    // `partCount` parts on a ring of radius 0.5 around the model's axis,
    // 0.5 above the unit, each a switched-off body with a small sphere.
    Unit MakeUnit(float size, int partCount, const Vector3& at = {0, 0, 0}) {
        Unit u;
        u.go = GameObject::Create("Unit");
        u.go->transform()->SetParent(arena, false);
        u.go->transform()->SetPosition(at);
        u.model = GameObject::Create("Model")->transform();
        u.model->SetParent(u.go->transform(), false);
        u.model->SetLocalScale(Vector3::one() * size);
        for (int i = 0; i < partCount; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(partCount);
            GameObject* part = GameObject::Create("Part" + std::to_string(i));
            part->transform()->SetParent(u.model, false);
            part->transform()->SetLocalPosition({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
            auto* body = part->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            body->SetEnabled(false);
            auto* sphere = part->AddComponent<SphereCollider>();
            sphere->SetRadius(0.05f);
            sphere->SetEnabled(false);
            u.parts.push_back(part->transform());
        }
        u.go->AddComponent<RagdollController>();
        auto* timer = u.go->AddComponent<TimerBehaviour>();
        timer->SetEnabled(false);
        u.death = u.go->AddComponent<UnitDeathEffect>();
        u.death->timer = timer;
        u.death->onDestroyEvent = drop;
        u.death->scaleReference = u.model;
        u.death->explosionForce = 100.0f;
        u.death->explosionRadius = 10.0f;
        u.death->destroyRadius = 3.0f;
        return u;
    }

    ScriptableEvent* drop = nullptr;
    DropProbe probe;
    Transform* arena = nullptr;
};

// Whether the drop channel is raised: once per part on a normal death, never
// for a unit whose first call asked for no drops, and never twice.
TEST_F(UnitEffectsTest, DropEventsAreRaisedOncePerPartOnlyByAFirstCallThatAsksForThem) {
    struct Case {
        std::vector<bool> calls;
        size_t drops;
    };
    const Case cases[] = {
        {{true}, 4},
        {{true, true}, 4},
        {{false}, 0},
        {{false, true}, 0},
        {{true, false}, 4},
    };
    for (const Case& c : cases) {
        Unit u = MakeUnit(1.0f, 4);
        probe.drops.clear();
        for (bool invoke : c.calls) u.death->ShowEffect(invoke);
        EXPECT_EQ(probe.drops.size(), c.drops) << "calls " << c.calls.size() << " first " << c.calls[0];
        EXPECT_EQ(u.death->GetBodies().size(), 4u);
        Frames(1);
    }
}

// The burst and the scatter scale with the unit: a unit of size s pushes its
// parts with s times the force over s times the radius, from one unit below
// its position, and drops land within s times destroyRadius of the parts.
TEST_F(UnitEffectsTest, BurstAndDropScatterScaleWithTheUnitsSize) {
    for (float size : {1.0f, 2.0f}) {
        Unit u = MakeUnit(size, 8, {10.0f * size, 0, 0});
        std::vector<Vector3> before;
        for (Transform* t : u.parts) before.push_back(t->position());
        probe.drops.clear();
        u.death->ShowEffect(true);
        ASSERT_EQ(probe.drops.size(), before.size());
        float farthest = 0.0f;
        for (size_t i = 0; i < before.size(); ++i) {
            const float d = Vector3::Distance(probe.drops[i], before[i]);
            EXPECT_LE(d, 3.0f * size + 1e-3f);
            farthest = std::max(farthest, d);
        }
        // Eight random points: at least one lies beyond the radius of a unit
        // half the size.
        EXPECT_GT(farthest, 1.5f * size) << "size " << size;

        Frames(1);  // one physics step of 0.02 s
        const Vector3 centre = u.go->transform()->position() - Vector3::up();
        for (size_t i = 0; i < before.size(); ++i) {
            const Vector3 offset = before[i] - centre;
            const float distance = offset.magnitude();
            const float push = size * 100.0f * (1.0f - distance / (size * 10.0f));
            const Vector3 expected = offset / distance * (push * 0.02f);
            const Vector3 v = u.parts[i]->GetComponent<Rigidbody>()->velocity();
            EXPECT_NEAR(v.x, expected.x, 0.05f * std::fabs(push * 0.02f)) << "size " << size << " part " << i;
            EXPECT_NEAR(v.z, expected.z, 0.05f * std::fabs(push * 0.02f)) << "size " << size << " part " << i;
            EXPECT_EQ(u.parts[i]->parent(), arena);
        }
    }
}

// The splash and the splat: tinted with the body colour read on first use
// (kept even when the agent's material changes later), as big as the unit,
// the splat on the water's surface below the unit and none without water.
TEST_F(UnitEffectsTest, SplashAndSplatWearTheFirstBodyColourAndTheUnitsSize) {
    GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 20, -20});
    Camera::main()->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
    auto settings = std::make_unique<FxManagerSettings>();
    for (auto type : {FxManager::FxType::ObstacleCollide, FxManager::FxType::BloodOnTheFloor}) {
        GameObject* t = GameObject::CreateDetached("Fx");
        t->AddComponent<ParticleSystem>()->playOnAwake = false;
        FxManagerSettings::Fx fx;
        fx.fxType = type;
        fx.effectTemplate = t;
        fx.poolSize = 2;
        fx.onlyVisibleByCamera = false;
        settings->effects.push_back(fx);
    }
    FxManagerSettings* raw = settings.get();
    Assets::Register("TestFxSettings", std::move(settings));
    GameObject* fxGo = GameObject::Create("Fx");
    fxGo->SetActive(false);
    auto* manager = fxGo->AddComponent<FxManager>();
    manager->settings = raw;
    fxGo->SetActive(true);

    GameObject* water = GameObject::Create("Water");
    water->SetLayer(LayerMask::NameToLayer("Water"));
    water->transform()->SetPosition({0, -0.75f, 0});
    water->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

    auto* red = Make<Material>("TestRed");
    red->SetColor(Color(1, 0, 0, 1));
    auto* blue = Make<Material>("TestBlue");
    blue->SetColor(Color(0, 0, 1, 1));
    auto* look = Make<UnitMaterialData>("TestLook");
    look->meshMaterial = red;

    auto makeAgent = [&](const Vector3& at) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(at);
        auto* controller = go->AddComponent<CharacterController>();
        controller->SetHeight(1.0f);
        controller->SetCenter({0, 0.5f, 0});
        go->AddComponent<DeathMatchAgentMaterial>()->agentMaterialData = look;
        go->AddComponent<DeathMatchAgent>();
        Transform* model = GameObject::Create("Model")->transform();
        model->SetParent(go->transform(), false);
        model->SetLocalScale({1.5f, 1.5f, 1.5f});
        auto* blood = go->AddComponent<UnitBlood>();
        blood->scaleReference = model;
        return blood;
    };
    UnitBlood* blood = makeAgent({1, 0, 2});
    Frames(1);

    auto lastShown = [&](FxManager::FxType type) -> GameObject* {
        const auto* pool = manager->GetPool(type);
        for (const auto& copy : *pool)
            if (copy && copy->activeSelf()) return copy.get();
        return nullptr;
    };

    blood->ShowBodyBlood();
    GameObject* splash = lastShown(FxManager::FxType::ObstacleCollide);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetComponent<ParticleSystem>()->startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(splash->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));

    look->meshMaterial = blue;  // the agent is dressed anew: the splash colour stays
    Frames(60);                 // the first splash has expired
    blood->ShowBodyBlood();
    splash = lastShown(FxManager::FxType::ObstacleCollide);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetComponent<ParticleSystem>()->startColor, Color(1, 0, 0, 1));

    blood->ShowFloorBlood();
    GameObject* splat = lastShown(FxManager::FxType::BloodOnTheFloor);
    ASSERT_NE(splat, nullptr);
    EXPECT_NEAR(splat->transform()->position().y, -0.25f, 1e-3f);
    EXPECT_NEAR(splat->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(splat->transform()->position().z, 2.0f, 1e-3f);
    EXPECT_EQ(splat->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));

    // Off the water: no splat.
    Frames(150);
    UnitBlood* dry = makeAgent({50, 0, 50});
    Frames(1);
    dry->ShowFloorBlood();
    EXPECT_EQ(lastShown(FxManager::FxType::BloodOnTheFloor), nullptr);
}

// The victory turn ends facing the camera (yaw 180) from any heading, going
// the full way round rather than the shortest; the decoration appears and
// spins; disabling the effect stops the turn where it is.
TEST_F(UnitEffectsTest, WinTurnReachesHalfATurnAndTheDecorationSpins) {
    struct Case {
        float startYaw;
        float yawHalfWay;  // in -180..180, after 0.75 s of in-out sine
    };
    const Case cases[] = {{0.0f, 90.0f}, {90.0f, 135.0f}, {-90.0f, -135.0f}};
    for (const Case& c : cases) {
        GameObject* unit = GameObject::Create("Unit");
        unit->transform()->SetRotation(Quaternion::Euler(0, c.startYaw, 0));
        GameObject* deco = GameObject::Create("Halo");
        deco->transform()->SetParent(unit->transform(), false);
        unit->SetActive(false);
        auto* win = unit->AddComponent<UnitWinEffect>();
        win->winEffect = deco;
        unit->SetActive(true);
        EXPECT_FALSE(deco->activeSelf());

        win->ShowEffect();
        EXPECT_TRUE(deco->activeSelf());
        Frames(38);  // 0.75 s (the tween advances in the frame it is made)
        EXPECT_NEAR(YawOf(unit->transform()->rotation()), c.yawHalfWay, 3.0f) << "from " << c.startYaw;
        Frames(38);
        EXPECT_NEAR(std::fabs(YawOf(unit->transform()->rotation())), 180.0f, 0.01f) << "from " << c.startYaw;
        EXPECT_TRUE(deco->activeSelf());
        // Halfway through its 3 s spin (in the world) from where it stood to
        // 359 degrees: 76 frames are 1.52 s.
        const float from = std::fmod(c.startYaw + 360.0f, 360.0f);
        float spun = from + (359.0f - from) * 1.52f / 3.0f;
        if (spun > 180.0f) spun -= 360.0f;
        EXPECT_NEAR(YawOf(deco->transform()->rotation()), spun, 1.0f) << "from " << c.startYaw;
    }

    GameObject* unit = GameObject::Create("Stopped");
    GameObject* deco = GameObject::Create("Halo");
    deco->transform()->SetParent(unit->transform(), false);
    auto* win = unit->AddComponent<UnitWinEffect>();
    win->winEffect = deco;
    win->ShowEffect();
    Frames(38);
    win->SetEnabled(false);
    const float held = YawOf(unit->transform()->rotation());
    const float decoHeld = YawOf(deco->transform()->localRotation());
    Frames(50);
    EXPECT_FLOAT_EQ(YawOf(unit->transform()->rotation()), held);
    EXPECT_FLOAT_EQ(YawOf(deco->transform()->localRotation()), decoHeld);
    EXPECT_GT(held, 45.0f);
}

// The shadow and the wake ride along with the unit and grow with its model:
// the shadow keeps its orientation while the model turns, the wake's new
// particles point along the heading (within the scatter) and its ribbon is
// as wide as the unit is big.
TEST_F(UnitEffectsTest, ShadowAndWakeFollowTheUnitAndScaleWithIt) {
    GameObject* unit = GameObject::Create("Unit");
    Transform* model = GameObject::Create("Model")->transform();
    model->SetParent(unit->transform(), false);
    GameObject* shadow = GameObject::Create("Shadow");
    shadow->transform()->SetParent(model, false);
    auto* fixer = shadow->AddComponent<UnitShadowRotationFixer>();
    fixer->target = model;
    GameObject* wake = GameObject::Create("Wake");
    wake->transform()->SetParent(model, false);
    wake->transform()->SetLocalPosition({0, 0, -0.5f});
    auto* particles = wake->AddComponent<ParticleSystem>();
    auto* trail = wake->AddComponent<TrailRenderer>();
    trail->startWidth = 0.6f;
    trail->endWidth = 0.2f;
    auto* steps = unit->AddComponent<UnitMovestepsController>();
    steps->movestepsParticles = particles;
    steps->wakeTrail = trail;
    Frames(1);

    struct Pose {
        Vector3 at;
        float yaw;
        float size;
    };
    const Pose poses[] = {{{0, 0, 0}, 0.0f, 1.0f}, {{4, 0, -3}, 70.0f, 2.0f}, {{-6, 0, 8}, 250.0f, 1.4f}};
    for (const Pose& p : poses) {
        unit->transform()->SetPosition(p.at);
        model->SetLocalRotation(Quaternion::Euler(0, p.yaw, 0));
        model->SetLocalScale(Vector3::one() * p.size);
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            // The model's turn is cancelled; the shadow sits under the unit
            // at the model's size.
            EXPECT_TRUE(shadow->transform()->rotation() == Quaternion::identity()) << "yaw " << p.yaw;
            EXPECT_NEAR(Vector3::Distance(shadow->transform()->position(), p.at), 0.0f, 1e-4f);
            EXPECT_NEAR(shadow->transform()->lossyScale().x, p.size, 1e-4f);
            // The unit's own heading is the root's; here the model turns,
            // so the wake follows the root's yaw (0).
            const float r = steps->CurrentStartRotation();
            EXPECT_GE(r, -30.0f - 1e-3f);
            EXPECT_LE(r, 30.0f + 1e-3f);
            EXPECT_FLOAT_EQ(particles->startRotation.x, r);
            EXPECT_NEAR(trail->startWidth, 0.6f * p.size, 1e-4f);
            EXPECT_NEAR(trail->endWidth, 0.2f * p.size, 1e-4f);
        }
        EXPECT_NEAR(Vector3::Distance(wake->transform()->position(),
                                      p.at + Quaternion::Euler(0, p.yaw, 0) * Vector3(0, 0, -0.5f * p.size)),
                    0.0f, 1e-4f);
    }

    // Turning the unit itself turns the wake's particles with it.
    unit->transform()->SetRotation(Quaternion::Euler(0, 120, 0));
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        low = std::min(low, steps->CurrentStartRotation());
        high = std::max(high, steps->CurrentStartRotation());
    }
    EXPECT_GE(low, 90.0f - 1e-3f);
    EXPECT_LE(high, 150.0f + 1e-3f);
    EXPECT_GT(high - low, 30.0f);  // scattered, not a fixed angle
}

// Drag-to-spin: half the screen width to the right turns the model by -180
// degrees of yaw; no horizontal movement turns nothing; enabling puts the
// model back to its start rotation.
TEST_F(UnitEffectsTest, DragAcrossTheScreenSpinsThePreviewModel) {
    Camera::SetVirtualScreenSize(540, 960);
    GameObject* preview = GameObject::Create("Preview");
    Transform* model = GameObject::Create("Model")->transform();
    model->SetParent(preview->transform(), false);
    auto* rotator = preview->AddComponent<UnitModelRotator>();
    rotator->objectToRotate = model;
    rotator->startRotation = {0, 30, 0};
    preview->SetActive(false);
    preview->SetActive(true);
    EXPECT_NEAR(YawOf(model->rotation()), 30.0f, 1e-3f);

    struct Case {
        float dx;
        float dy;
        float turn;
    };
    const Case cases[] = {{270.0f, 0.0f, -180.0f}, {-135.0f, 10.0f, 90.0f}, {0.0f, 40.0f, 0.0f}};
    for (const Case& c : cases) {
        const float before = model->localEulerAngles().y;
        PointerEventData data;
        data.delta = {c.dx, c.dy};
        rotator->OnDrag(data);
        float turned = model->localEulerAngles().y - before;
        while (turned > 180.0f + 1e-3f) turned -= 360.0f;
        while (turned < -180.0f - 1e-3f) turned += 360.0f;
        if (std::fabs(std::fabs(c.turn) - 180.0f) < 1e-3f)
            EXPECT_NEAR(std::fabs(turned), 180.0f, 1e-2f) << "dx " << c.dx;
        else
            EXPECT_NEAR(turned, c.turn, 1e-2f) << "dx " << c.dx;
    }
    preview->SetActive(false);
    preview->SetActive(true);
    EXPECT_NEAR(YawOf(model->rotation()), 30.0f, 1e-3f);
}

// A floating label rises from its start offset and fades out within its
// duration, and a pooled copy switched on again starts over.
TEST_F(UnitEffectsTest, FloatingLabelRisesFadesAndStartsOverWhenShownAgain) {
    GameObject* pooled = GameObject::Create("Pooled");
    pooled->transform()->SetPosition({300, 500, 0});
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(pooled->transform(), false);
    label->SetActive(false);
    auto* group = label->AddComponent<CanvasGroup>();
    auto* motion = label->AddComponent<FxLabelMotion>();
    motion->startOffset = {40, 20, 0};
    motion->rise = 100.0f;
    motion->duration = 0.8f;
    for (int show = 0; show < 2; ++show) {
        label->SetActive(true);
        EXPECT_EQ(label->transform()->localPosition(), Vector3(40, 20, 0));
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_LT(label->transform()->localScale().x, 1.0f);
        Frames(20);  // 0.4 s: popped in, on its way up, not yet fading
        EXPECT_NEAR(label->transform()->localScale().x, 1.0f, 1e-3f);
        EXPECT_GT(label->transform()->localPosition().y, 20.0f + 50.0f);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        Frames(21);  // 0.82 s
        EXPECT_NEAR(label->transform()->localPosition().y, 120.0f, 1e-3f);
        EXPECT_NEAR(group->alpha, 0.0f, 1e-3f);
        // The spawn point on the pooled object is left alone.
        EXPECT_EQ(pooled->transform()->position(), Vector3(300, 500, 0));
        label->SetActive(false);
    }
}

}  // namespace
