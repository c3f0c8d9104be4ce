/*
 * Drives the booster timer widgets through two events and checks slot ownership, position, opacity
 * and scale after counted frames. Take fills the booster event and invokes it; the widget for that
 * power-up then gets a slot and runs its time, and the slot is free again only once the widget has
 * faded out. The end event sends running widgets away early. Times become frames at 50 a second,
 * so a wait is usually a duration in frames plus a margin for the fade.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/ScriptableEvent.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UnitBoosterTimer.h"
#include "ui/UnitBoostersUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

using Type = PowerupsSettings::PowerupType;

// Two timer widgets, speed laid out at slot 0 (y 100) and magnet at slot 1
// (y 200), and the two channels. At 50 frames a second a widget appears or
// disappears in 0.25 s, about 13 frames.
class UnitBoostersUITest : public EngineFixture {
protected:
    // 20 frames are 0.4 s, enough to cover the 0.25 s of appearing or disappearing with some to
    // spare.
    static constexpr int kAppearFrames = 20;

    void SetUp() override {
        EngineFixture::SetUp();
        TweenModule::Install(true);
        booster = std::make_unique<ScriptableEvent>();
        gameEnd = std::make_unique<ScriptableEvent>();
        GameObject* root = GameObject::Create("Boosters");
        // The root stays inactive while it is put together, so UnitBoostersUI becomes active only
        // with its timers, their positions and both events in place.
        root->SetActive(false);
        speed = MakeTimer(root, "Speed", Type::Speed, 100);
        magnet = MakeTimer(root, "Magnet", Type::Magnet, 200);
        ui = root->AddComponent<UnitBoostersUI>();
        ui->unitBoosterTimers = {speed, magnet};
        // The fixture keeps ownership of both events, and its members are destroyed only after
        // TearDown has run.
        ui->playerBoosterEvent = booster.get();
        ui->gameEndEvent = gameEnd.get();
        root->SetActive(true);
    }

    static UnitBoosterTimer* MakeTimer(GameObject* root, const char* name, Type type, float y) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition({0, y, 0});
        auto* timer = go->AddComponent<UnitBoosterTimer>();
        timer->powerupType = type;
        return timer;
    }

    // The event carries its values in its own fields, so both must be set before Invoke calls the
    // listeners.
    void Take(Type type, float duration) {
        booster->IntParameter = static_cast<int>(type);
        booster->FloatParameter = duration;
        booster->Invoke();
    }

    // Which widget owns slot i (null: free).
    UnitBoosterTimer* Owner(size_t i) const { return ui->GetPositions().at(i).owner.get(); }
    static bool Shown(UnitBoosterTimer* t) { return t->gameObject()->activeSelf(); }
    static float Y(UnitBoosterTimer* t) { return t->transform()->localPosition().y; }
    // MakeTimer adds no CanvasGroup, so this relies on the timer having one on its object.
    static float Alpha(UnitBoosterTimer* t) { return t->GetComponent<CanvasGroup>()->alpha; }
    static float Scale(UnitBoosterTimer* t) { return t->transform()->localScale().x; }

    std::unique_ptr<ScriptableEvent> booster;
    std::unique_ptr<ScriptableEvent> gameEnd;
    UnitBoostersUI* ui = nullptr;
    UnitBoosterTimer* speed = nullptr;
    UnitBoosterTimer* magnet = nullptr;
};

TEST_F(UnitBoostersUITest, WidgetsTakeTheFirstFreeSlotAndKeepItUntilTheyHaveGone) {
    EXPECT_FALSE(Shown(speed));
    EXPECT_FALSE(Shown(magnet));
    Take(Type::Magnet, 0.5f);
    Frames(1);
    Take(Type::Speed, 5.0f);
    // Slots go by order of arrival: the magnet came first and gets slot 0, although it was laid
    // out at slot 1.
    EXPECT_EQ(Owner(0), magnet);
    EXPECT_EQ(Owner(1), speed);
    EXPECT_EQ(Y(magnet), 100.0f);
    EXPECT_EQ(Y(speed), 200.0f);

    // 0.5 s is 25 frames, and the rest covers the fade. The speed widget has 250 frames to run, so
    // it is still up.
    Frames(25 + kAppearFrames);  // the magnet runs out and disappears
    EXPECT_FALSE(Shown(magnet));
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), speed);
    // The remaining widget does not move up into the freed slot.
    EXPECT_EQ(Y(speed), 200.0f);

    Take(Type::Magnet, 5.0f);
    EXPECT_EQ(Owner(0), magnet);
    EXPECT_EQ(Y(magnet), 100.0f);
    EXPECT_EQ(Owner(1), speed);
}

TEST_F(UnitBoostersUITest, TakingTheSamePowerupAgainPulsesInPlaceAndRestartsTheFill) {
    Take(Type::Speed, 2.0f);
    Frames(30);
    // 30 frames are 0.6 s, which leaves about 1.4 of the 2 seconds.
    EXPECT_LT(speed->GetCurrentTime(), 1.5f);
    Take(Type::Speed, 3.0f);
    EXPECT_EQ(Owner(0), speed);
    EXPECT_EQ(Owner(1), nullptr);
    // No frame has run since the second Take, so the full 3 s are left. The new time replaces the
    // old rest; adding them would give about 4.4.
    EXPECT_FLOAT_EQ(speed->GetCurrentTime(), 3.0f);
    EXPECT_FLOAT_EQ(speed->GetTotalTime(), 3.0f);
    // 3 frames are 0.06 s, early enough to catch the pulse while the widget is still enlarged.
    Frames(3);
    EXPECT_GT(Scale(speed), 1.0f);
    Frames(kAppearFrames);
    EXPECT_FLOAT_EQ(Scale(speed), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(speed), 1.0f);
    EXPECT_EQ(Y(speed), 100.0f);
}

TEST_F(UnitBoostersUITest, ARestartDuringTheFadeOutBringsOpacityAndScaleBack) {
    Take(Type::Speed, 0.5f);
    // 25 frames use up the 0.5 s, and 10 of the roughly 13 fade frames follow, so the widget is
    // still active but partly transparent.
    Frames(25 + 10);  // ran out ten frames ago: most of the way out
    ASSERT_TRUE(speed->IsHiding());
    ASSERT_GT(Alpha(speed), 0.0f);
    ASSERT_LT(Alpha(speed), 1.0f);
    ASSERT_LT(Scale(speed), 1.0f);

    Take(Type::Speed, 2.0f);
    Frames(kAppearFrames);
    EXPECT_TRUE(Shown(speed));
    EXPECT_FALSE(speed->IsHiding());
    EXPECT_FLOAT_EQ(Alpha(speed), 1.0f);
    EXPECT_FLOAT_EQ(Scale(speed), 1.0f);
    EXPECT_EQ(Owner(0), speed);
    // The old fade had only about 3 frames left, so 20 more would reveal it if it still ran. The
    // new 2 s last 100 frames and cannot end within these 40.
    Frames(kAppearFrames);  // the cut fade-out never comes back
    EXPECT_TRUE(Shown(speed));
    EXPECT_EQ(Owner(0), speed);
}

TEST_F(UnitBoostersUITest, ATimeOfZeroOrLessFreesTheSlot) {
    // Every ordered comparison with NaN is false, so a check written as `t <= 0` would let it
    // through, while `!(t > 0)` catches all three values.
    const float times[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float t : times) {
        SCOPED_TRACE(t);
        // Not showing yet: it never shows.
        Take(Type::Speed, t);
        // Checked without running a frame, so the widget must be refused inside the event call
        // itself.
        EXPECT_FALSE(Shown(speed));
        EXPECT_EQ(Owner(0), nullptr);
        // Showing: it goes away like a timer that ran out.
        Take(Type::Speed, 3.0f);
        Frames(kAppearFrames);
        ASSERT_EQ(Owner(0), speed);
        Take(Type::Speed, t);
        Frames(kAppearFrames);
        EXPECT_FALSE(Shown(speed));
        EXPECT_EQ(Owner(0), nullptr);
        // The freed slot is taken again.
        Take(Type::Magnet, 1.0f);
        EXPECT_EQ(Owner(0), magnet);
        // 1 s is 50 frames, then the fade; both slots are free again before the next value is
        // tried.
        Frames(50 + kAppearFrames);
        EXPECT_EQ(Owner(0), nullptr);
    }
}

TEST_F(UnitBoostersUITest, TheGameEndStopsEveryRunningWidgetAndFreesTheSlots) {
    Take(Type::Speed, 5.0f);
    Take(Type::Magnet, 5.0f);
    Frames(kAppearFrames);
    // Only 20 of the 250 frames have passed, and 20 more follow, so the timers cannot have run out
    // by themselves.
    gameEnd->Invoke();
    Frames(kAppearFrames);
    EXPECT_FALSE(Shown(speed));
    EXPECT_FALSE(Shown(magnet));
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_EQ(Owner(1), nullptr);
}

TEST_F(UnitBoostersUITest, APowerupWithoutAWidgetIsIgnored) {
    // Neither of the two widgets has this type, so no slot may be taken.
    Take(Type::MathPlus, 5.0f);
    EXPECT_EQ(Owner(0), nullptr);
    EXPECT_FALSE(Shown(speed));
    EXPECT_FALSE(Shown(magnet));
}

}  // namespace
