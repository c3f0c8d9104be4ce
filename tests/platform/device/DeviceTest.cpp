/*
 * Tests what the device layer reports and does: the system language, the UTC clock and vibration.
 * Tests replace the real device through setter overrides or injected controller input, so the
 * results do not depend on the machine. Those overrides are static state shared between tests,
 * which is why the fixture resets both Device and Input around each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/device/Device.h"
#include "platform/input/Input.h"

using namespace Pellmoor::Platform;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before as well as after, so a test neither inherits leftovers nor passes its own
        // on.
        Device::Reset();
        Input::Reset();
    }
    void TearDown() override {
        Device::Reset();
        Input::Reset();
    }
};

TEST_F(DeviceTest, LocalesMapToLanguages) {
    struct Case {
        const char* language;
        const char* country;
        SystemLanguage expected;
    };
    // The language may be a bare code or a whole locale with either separator, in either case, and
    // with an encoding suffix. For Chinese, CN or Hans selects Simplified and TW or Hant selects
    // Traditional. With neither, as in "zh.UTF-8", it stays plain Chinese, so the suffix must not
    // be read as a region.
    const Case cases[] = {
        {"en", "US", SystemLanguage::English},
        {"fr", "", SystemLanguage::French},
        {"FR", "CA", SystemLanguage::French},
        {"de_AT.UTF-8", "", SystemLanguage::German},
        {"pt-BR", "", SystemLanguage::Portuguese},
        {"zh", "", SystemLanguage::Chinese},
        {"zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh_CN.UTF-8", "", SystemLanguage::ChineseSimplified},
        {"zh-Hans", "", SystemLanguage::ChineseSimplified},
        {"zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", "", SystemLanguage::ChineseTraditional},
        {"zh.UTF-8", "", SystemLanguage::Chinese},
        {"ja", "JP", SystemLanguage::Japanese},
        {"ko", "", SystemLanguage::Korean},
        {"ru", "", SystemLanguage::Russian},
        {"es", "MX", SystemLanguage::Spanish},
        {"it", "", SystemLanguage::Italian},
        {"xx", "", SystemLanguage::Unknown},
        {"", "", SystemLanguage::Unknown},
        {"C", "", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::LanguageFromLocale(c.language, c.country), c.expected)
            << c.language << " / " << c.country;
    EXPECT_EQ(Device::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // A value outside the enum must still give a name instead of reading past a table.
    EXPECT_EQ(Device::SystemLanguageName(static_cast<SystemLanguage>(999)), "Unknown");
}

TEST_F(DeviceTest, OverridesReplaceTheDeviceUntilReset) {
    Device::SetSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Korean);

    // The trailing 123 ms would be lost if the time were cut to whole seconds anywhere on the way.
    const auto fixed = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
    Device::SetUtcClock([fixed] { return fixed; });
    EXPECT_EQ(Device::UtcNow(), fixed);
    EXPECT_EQ(Device::UtcNowUnixMilliseconds(), 1'700'000'000'123);

    Device::Reset();
    // After the reset the clock runs on real time again, so it no longer returns the fixed
    // instant.
    EXPECT_NE(Device::UtcNowUnixMilliseconds(), 1'700'000'000'123);
}

TEST_F(DeviceTest, VibrationRumblesOnlyWithAController) {
    EXPECT_FALSE(Device::Vibrate(40)) << "no controller: nothing to do";

    Input::InjectGamepadConnected(true);
    // The injected connection counts once a frame begins; without this call the assert below would
    // not hold.
    Input::BeginFrame();
    ASSERT_EQ(Input::gamepadCount(), 1);
    // A controller is present now, so these refusals come from the duration: zero and negative
    // pulses are turned down.
    EXPECT_FALSE(Device::Vibrate(0));
    EXPECT_FALSE(Device::Vibrate(-5));
    EXPECT_TRUE(Device::Vibrate(40));
    // Shows that the pulse was passed on to the input layer with its length unchanged.
    EXPECT_EQ(Input::lastRumble().milliseconds, 40);
}

TEST_F(DeviceTest, VibrationHandlerSeesEveryPulse) {
    std::vector<int> pulses;
    Device::SetVibrationHandler([&](int ms) {
        pulses.push_back(ms);
        return true;
    });
    // No controller is connected here, so the true result comes from the handler standing in for
    // the rumble.
    EXPECT_TRUE(Device::Vibrate(25));
    EXPECT_FALSE(Device::Vibrate(0));
    // The zero pulse was rejected before it reached the handler, so 25 is the only entry.
    EXPECT_EQ(pulses, std::vector<int>{25});
}

}  // namespace
