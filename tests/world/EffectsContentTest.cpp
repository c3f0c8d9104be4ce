/*
 * Loads the real effect settings and duck prefabs from the asset directory and checks that their
 * parts are wired the way the effects need. Nothing is spawned and no frames run, so a failure
 * points at the content or its loading. The fixture registers the component types and sets the
 * asset root first, and the tests then load by name. Each test also captures the log from its
 * first line and ends by requiring zero errors, so an asset that loads with complaints fails even
 * when its fields look right.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Application.h"
#include "core/CoreModule.h"
#include "platform/anim/AnimationModule.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "services/ServicesModule.h"
#include "ui/TextParent.h"
#include "world/FxLabelMotion.h"
#include "world/FxManagerSettings.h"
#include "world/UnitDeathEffect.h"
#include "world/UnitMovestepsController.h"
#include "world/UnitWinEffect.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class EffectsContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::Install();
        RenderModule::Register();
        UiModule::Register();
        AnimationModule::Register();
        CoreModule::Register();
        Application::RegisterTypes();
        ServicesModule::Register();
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    }
    void TearDown() override {
        // The base teardown runs while physics is still installed, and the module goes down only
        // afterwards; keep this order when adding cleanup that touches bodies or colliders.
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
    }
};

// Every kind the arena shows has an entry: the display labels skip the
// camera test (they are placed on a screen point) and move a child, so the
// spawn position set on the pooled object stands; the bursts are particles
// that must be in view.
TEST_F(EffectsContentTest, EveryArenaEffectKindHasAFittingTemplate) {
    using T = FxManagerSettings::FxType;
    LogCapture capture;
    auto* settings = Assets::Load<FxManagerSettings>("FxManagerSettings");
    ASSERT_NE(settings, nullptr);
    // A kind in neither this set nor the next gets only the general checks on template, pool size
    // and life time, so a new arena kind has to be added to one of them to be covered.
    const std::set<T> labels = {T::MathPlus, T::MathMinus, T::MathMultiply, T::Magnet,
                                T::Speedup, T::GreatLabel, T::PowerPlusLabel};
    const std::set<T> bursts = {T::DuckyTake, T::ObstacleCollide, T::BloodOnTheFloor};
    // Records which kinds had an entry. The loop alone would pass on an empty effects list; the
    // check against both sets after it catches a missing kind.
    std::set<T> seen;
    for (const FxManagerSettings::Fx& fx : settings->Effects()) {
        SCOPED_TRACE(fx.effectKey);
        // This has to stop the test, because the template is dereferenced below.
        ASSERT_TRUE(fx.effectTemplate);
        EXPECT_GE(fx.poolSize, 1);
        EXPECT_GT(fx.lifeTime, 0.0f);
        seen.insert(fx.fxType);
        GameObject* root = fx.effectTemplate.get();
        if (labels.count(fx.fxType)) {
            EXPECT_FALSE(fx.onlyVisibleByCamera);
            EXPECT_EQ(root->GetComponent<FxLabelMotion>(), nullptr);
            // With the root already shown to have no motion, whatever is found here sits on a
            // descendant.
            auto* motion = root->GetComponentInChildren<FxLabelMotion>(true);
            ASSERT_NE(motion, nullptr);
            EXPECT_NE(motion->GetComponent<Text>(), nullptr);
            // The motion must end before the copy's life does, or it would be cut short. The
            // tolerance only absorbs rounding: with a life of 1 s, a duration of 1.0005 passes and
            // 1.002 fails.
            EXPECT_LE(motion->duration, fx.lifeTime + 1e-3f);
            // Labels whose callers write a value give them the text holder.
            if (fx.fxType == T::PowerPlusLabel || fx.fxType == T::MathPlus) {
                auto* holder = root->GetComponent<TextParent>();
                ASSERT_NE(holder, nullptr);
                // It must be the very text that moves; a holder pointing at another one would put
                // the value where the motion does not carry it.
                EXPECT_EQ(holder->label.get(), motion->GetComponent<Text>());
            }
        } else if (bursts.count(fx.fxType)) {
            EXPECT_TRUE(fx.onlyVisibleByCamera);
            EXPECT_NE(root->GetComponentInChildren<ParticleSystem>(true), nullptr);
        }
    }
    for (T kind : labels) EXPECT_TRUE(seen.count(kind)) << static_cast<int>(kind);
    for (T kind : bursts) EXPECT_TRUE(seen.count(kind)) << static_cast<int>(kind);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

// Both duck templates carry the whole unit-effects set: five switched-off
// ragdoll parts, the death effect wired to the drop channel, a hidden
// decoration for the win and the wake under the growing model.
TEST_F(EffectsContentTest, DuckTemplatesCarryTheirUnitEffects) {
    LogCapture capture;
    for (const char* name : {"PlayerDuck", "BotDuck"}) {
        SCOPED_TRACE(name);
        GameObject* duck = Assets::LoadPrefab(name);
        ASSERT_NE(duck, nullptr);
        Transform* model = duck->transform()->Find("Model");
        ASSERT_NE(model, nullptr);
        const auto bodies = duck->GetComponentsInChildren<Rigidbody>(true);
        // The count guards the loop below, which would pass without checking anything if no bodies
        // were found.
        EXPECT_EQ(bodies.size(), 5u);
        for (Rigidbody* body : bodies) {
            EXPECT_FALSE(body->enabled()) << body->name();
            EXPECT_TRUE(body->isKinematic()) << body->name();
            const auto colliders = body->gameObject()->GetComponentsInChildren<Collider>(true);
            // An empty list would make the next loop pass silently, so each part must bring at
            // least one collider.
            ASSERT_FALSE(colliders.empty()) << body->name();
            for (Collider* c : colliders) EXPECT_FALSE(c->enabled()) << body->name();
        }
        auto* death = duck->GetComponent<UnitDeathEffect>();
        ASSERT_NE(death, nullptr);
        EXPECT_TRUE(death->onDestroyEvent);
        EXPECT_TRUE(death->timer);
        // Compared by identity: a reference to the duck's root or to another child would fail,
        // even at the same scale.
        EXPECT_EQ(death->scaleReference.get(), model);
        auto* win = duck->GetComponent<UnitWinEffect>();
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(win->winEffect);
        // The decoration must be a direct child of the model; one nested deeper fails too.
        EXPECT_EQ(win->winEffect->transform()->parent(), model);
        auto* wake = duck->GetComponent<UnitMovestepsController>();
        ASSERT_NE(wake, nullptr);
        ASSERT_TRUE(wake->movestepsParticles);
        EXPECT_EQ(wake->movestepsParticles->transform()->parent(), model);
        EXPECT_TRUE(wake->wakeTrail);
    }
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

}  // namespace
