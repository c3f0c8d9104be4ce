/*
 * Checks how the vibration switch and the frame rate mode follow the key-value store and act on
 * the device and engine. Vibration is observed through a handler that records each requested pulse
 * in milliseconds. The frame rate tests put any stored value in place before creating the
 * component, because it applies the rate when it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "ServicesFixture.h"
#include "services/TargetFrameRate.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using Type = Vibrator::VibrationType;

namespace {

class VibratorTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The handler captures the fixture, so it may be called only while the fixture exists.
        Device::SetVibrationHandler([this](int ms) {
            pulses.push_back(ms);
            return true;
        });
    }
    std::vector<int> pulses;
};

// An empty list means no pulse. That holds for FoamBlockDestroyed and also for the cast values 9
// and -1.
TEST_F(VibratorTest, EachEventHasItsPulseLength) {
    struct Case {
        Type type;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {Type::PowerupFound, {40}},       {Type::LostToyFound, {25}},         {Type::LastLostToyFound, {50}},
        {Type::FoamBlockDestroyed, {}},   {Type::FinishLineBounce, {25}},     {Type::FinishLineLastEffect, {50}},
        {Type::UnitUpgrade, {50}},        {Type::EnemyKill, {50}},            {Type::TakeX2, {50}},
        {static_cast<Type>(9), {}},       {static_cast<Type>(-1), {}},
    };
    for (const Case& c : cases) {
        pulses.clear();
        Vibrator::Vibrate(c.type);
        EXPECT_EQ(pulses, c.expected) << static_cast<int>(c.type);
    }
}

TEST_F(VibratorTest, TheStoredSwitchIsReadFirst) {
    store->SetInt(Vibrator::VIBRO_KEY, 0);
    EXPECT_FALSE(Vibrator::IsEnabled());
    Vibrator::Vibrate(Type::EnemyKill);
    EXPECT_TRUE(pulses.empty());

    Vibrator::Enable(true);
    // The snapshot shows that Enable also saves the store, unlike the sound switch, which is only
    // written.
    EXPECT_EQ(store->SavedSnapshot().at(Vibrator::VIBRO_KEY), MemoryKeyValueStore::Value(1));
    Vibrator::Vibrate(Type::EnemyKill);
    EXPECT_EQ(pulses, std::vector<int>{50});

    Vibrator::Enable(false);
    EXPECT_EQ(store->SavedSnapshot().at(Vibrator::VIBRO_KEY), MemoryKeyValueStore::Value(0));
    Vibrator::Vibrate(Type::EnemyKill);
    // Still the one pulse from while it was enabled.
    EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(VibratorTest, OnlyAStoredOneSwitchesVibrationOn) {
    for (int stored : {2, -1}) {
        // Reset comes before each change to the store, and the next IsEnabled must answer from the
        // new value.
        Vibrator::Reset();
        store->SetInt(Vibrator::VIBRO_KEY, stored);
        EXPECT_FALSE(Vibrator::IsEnabled()) << stored;
    }
    Vibrator::Reset();
    store->DeleteKey(Vibrator::VIBRO_KEY);
    EXPECT_TRUE(Vibrator::IsEnabled()) << "on by default";
}

class TargetFrameRateTest : public ServicesFixture {
protected:
    // Runs one frame so that the component has started. A test that needs a stored rate must set
    // it before this call.
    TargetFrameRate* Make() {
        auto* rate = GameObject::Create("FrameRate")->AddComponent<TargetFrameRate>();
        Frames(1);
        return rate;
    }
};

TEST_F(TargetFrameRateTest, StartsWithTheStoredRateAndNoVerticalSync) {
    TargetFrameRate* rate = Make();
    EXPECT_EQ(Engine::Get().targetFrameRate(), TargetFrameRate::HIGH_FPS_CAP);
    EXPECT_EQ(Device::vSyncCount(), 0);
    EXPECT_FALSE(rate->IsBatterySavingMode());

    // Toggles between 30 and 60, and each change is saved as well as applied.
    rate->ChangeMode();
    EXPECT_EQ(Engine::Get().targetFrameRate(), 30);
    EXPECT_TRUE(rate->IsBatterySavingMode());
    EXPECT_EQ(store->SavedSnapshot().at(TargetFrameRate::TARGET_FPS_KEY), MemoryKeyValueStore::Value(30));
    rate->ChangeMode();
    EXPECT_EQ(Engine::Get().targetFrameRate(), 60);
    EXPECT_EQ(store->SavedSnapshot().at(TargetFrameRate::TARGET_FPS_KEY), MemoryKeyValueStore::Value(60));
}

TEST_F(TargetFrameRateTest, AnUnusualStoredRateIsUsedAsItStands) {
    store->SetInt(TargetFrameRate::TARGET_FPS_KEY, 45);
    TargetFrameRate* rate = Make();
    EXPECT_EQ(Engine::Get().targetFrameRate(), 45);
    EXPECT_FALSE(rate->IsBatterySavingMode());
    // 45 does not count as battery saving, so the first change goes to 30.
    rate->ChangeMode();
    EXPECT_EQ(Engine::Get().targetFrameRate(), 30);
}

}  // namespace
