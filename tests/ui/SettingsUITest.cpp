/*
 * Opens the shipped settings screen in a test scene and checks its controls against an in-memory
 * store. The fixture registers the types and sets the asset directory before a test loads the
 * prefab, and each opening puts a fresh copy into the scene. Tests store a value, open the screen,
 * act through a click event or a slider call, then read the result back from the store, the
 * widgets and the global services. Those services outlive a single test, so they are put back when
 * it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/CoreModule.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/TweenModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiModule.h"
#include "services/LocalizationManager.h"
#include "services/ServicesModule.h"
#include "services/TargetFrameRate.h"
#include "services/Vibrator.h"
#include "ui/SettingsUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped settings screen over an in-memory store.
class SettingsUITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UiModule::Install(true);
        TweenModule::Install(true);
        CoreModule::Register();
        Application::RegisterTypes();
        ServicesModule::Register();
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        LocalizationManager::Reset();
        Vibrator::Reset();
    }
    // The base teardown runs first, while the store is still current; only then are the
    // process-wide settings cleared, so the next test does not start with this one's store or URL
    // opener.
    void TearDown() override {
        EngineFixture::TearDown();
        KeyValueStore::SetCurrent(nullptr);
        Vibrator::Reset();
        UrlOpener::SetOpener({});
        LocalizationManager::Reset();
    }

    // Copies the screen into the scene and runs its first frame.
    void OpenScreen() {
        GameObject* prefab = Assets::LoadPrefab("SettingsScreen");
        // ASSERT macros return from the function they stand in and need it to be void, so the copy
        // is handed over in `screen`.
        ASSERT_NE(prefab, nullptr);
        screen = Instantiate(prefab);
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    GameObject* At(const std::string& path) const {
        Transform* t = screen->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Both pictures are compared, so a switch with On and Off active together counts as not on.
    bool SwitchShowsOn(const std::string& row) const {
        return At("Panel/" + row + "/Switch/On")->activeSelf() && !At("Panel/" + row + "/Switch/Off")->activeSelf();
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    GameObject* screen = nullptr;
};

// Each switch opens showing the stored setting; a press writes the other
// setting to the store and shows it. Turning vibration on gives one sample
// pulse, turning it off none.
TEST_F(SettingsUITest, SwitchesShowAndWriteTheStoredSettings) {
    struct Case {
        const char* row;
        const char* key;
        int stored;
        bool shownOn;
        int storedAfter;
    };
    // Battery keeps a frame rate instead of a flag and reads the other way round: 60 shows the
    // switch off, and a press then stores 30 and shows it on.
    const Case cases[] = {
        {"Sound", "sound", 1, true, 0},
        {"Sound", "sound", 0, false, 1},
        {"Vibration", "vibro", 1, true, 0},
        {"Vibration", "vibro", 0, false, 1},
        {"Battery", "target_fps", 60, false, 30},
        {"Battery", "target_fps", 30, true, 60},
    };
    for (const Case& c : cases) {
        store->DeleteAll();
        Vibrator::Reset();
        // Emptying the store does not reset the engine's own frame rate, so it is set back by hand
        // for each round.
        Engine::Get().SetTargetFrameRate(TargetFrameRate::HIGH_FPS_CAP);
        store->SetInt(c.key, c.stored);
        OpenScreen();
        Frames(1);
        const std::string what = std::string(c.row) + " stored " + std::to_string(c.stored);
        EXPECT_EQ(SwitchShowsOn(c.row), c.shownOn) << what;

        const int64_t pulses = Vibrator::PulseCount();
        At("Panel/" + std::string(c.row) + "/Switch")->GetComponent<Button>()->onClick.Invoke();
        // The default of -1 is none of the expected values, so a missing key cannot pass for a
        // stored 0.
        EXPECT_EQ(store->GetInt(c.key, -1), c.storedAfter) << what;
        EXPECT_EQ(SwitchShowsOn(c.row), !c.shownOn) << what;
        const int64_t expectedPulses = std::string(c.row) == "Vibration" && c.storedAfter == 1 ? 1 : 0;
        EXPECT_EQ(Vibrator::PulseCount() - pulses, expectedPulses) << what;

        // Hidden and shown again, the screen reads the store once more.
        screen->SetActive(false);
        // Written while the screen is hidden. For Sound stored as 1 the press left 0 and Off, so
        // only a new read on activation can bring On back.
        store->SetInt(c.key, c.stored);
        if (std::string(c.key) == "vibro") Vibrator::Reset();
        if (std::string(c.key) == "target_fps") Engine::Get().SetTargetFrameRate(c.stored);
        screen->SetActive(true);
        EXPECT_EQ(SwitchShowsOn(c.row), c.shownOn) << what << " (shown again)";
        // Removed at once, so the next round does not open its copy beside this one.
        Object::DestroyImmediate(screen);
    }
}

// The rate button opens the game's https store page.
TEST_F(SettingsUITest, RateButtonOpensTheStorePage) {
    std::vector<std::string> opened;
    // The lambda refers to the local `opened`, so it must not outlive the test; TearDown puts an
    // empty opener in its place.
    UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    OpenScreen();
    At("Panel/Rate")->GetComponent<Button>()->onClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], LocalizationManager::GetText("game_url"));
    // A backward search from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

}  // namespace

// The volume slider opens at the stored volume (100 % when none, an odd
// stored value held at the nearer end); moving it sets the mixer's master
// volume at once and stores whole percent. The sound switch is untouched.
TEST_F(SettingsUITest, VolumeSliderShowsAndStoresTheVolume) {
    AudioSystem::Install(true);
    // Here -1 means that nothing is stored, so the value below the range is -30, which cannot be
    // mistaken for that mark.
    const std::pair<int, float> opened[] = {{-1, 1.0f}, {40, 0.4f}, {250, 1.0f}, {-30, 0.0f}};
    for (const auto& [stored, shown] : opened) {
        store->DeleteAll();
        if (stored != -1) store->SetInt("sound_volume", stored);
        OpenScreen();
        auto* slider = At("Panel/Volume/Bar")->GetComponent<Slider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->value, shown) << "stored " << stored;
        Object::DestroyImmediate(screen);
    }
    OpenScreen();
    auto* slider = At("Panel/Volume/Bar")->GetComponent<Slider>();
    slider->SetValue(0.734f);
    // 0.734 is 73.4 percent and is stored as 73; the mixer gets 0.73, the same whole percent, not
    // the raw slider value.
    EXPECT_EQ(store->GetInt("sound_volume", -1), 73);
    EXPECT_FLOAT_EQ(AudioSystem::masterVolume(), 0.73f);
    // One step down takes 73 to 60, so the step ends on a round value and does not carry the odd 3
    // along.
    slider->Step(-1);
    EXPECT_EQ(store->GetInt("sound_volume", -1), 60);
    // The last loop round emptied the store, so a 0 here could only come from the slider; a
    // missing key reads as 1 and passes too.
    EXPECT_EQ(store->GetInt("sound", 1), 1);
    AudioSystem::Shutdown();
}
