#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GlFixture.h"
#include "core/CoreModule.h"
#include "match/DMGameController.h"
#include "match/JoystickGameStarter.h"
#include "match/MatchModule.h"
#include "platform/anim/AnimationModule.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "services/AnalyticsEventFile.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"
#include "services/ServicesModule.h"
#include "ui/DeathMatchAgentUI.h"
#include "ui/DeathMatchUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped main scene two seconds into a match against bots, drawn with
// the real renderer.
class MatchInProgressShot : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (HasFatalFailure()) return;
        PhysicsModule::Install();
        AnimationModule::Register();
        UiModule::Install(false);
        TweenModule::Install(false);
        CoreModule::Register();
        MatchModule::Register();
        ServicesModule::Register();
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        AnalyticsEventFile::SetDataDirectory("");
        AnalyticsManager::Reset();
        LocalizationManager::Reset();
        LocalizationManager::SetLanguage("EN");
        Random::InitState(19);
        store->SetInt("current_win", 4);
        store->SetString("player_name", "Quackers");
    }
    void TearDown() override {
        GlyphAtlas::Get().Clear();
        Input::Reset();
        GlFixture::TearDown();
        PhysicsModule::Shutdown();
        KeyValueStore::SetCurrent(nullptr);
        AnalyticsManager::Reset();
        LocalizationManager::Reset();
    }

    Text* Label(const std::string& path) const {
        GameObject* go = SceneManager::GetActiveScene()->Find(path);
        return go ? go->GetComponent<Text>() : nullptr;
    }

    // Pixels inside the label's rectangle close to its own colour: a
    // coloured label (a marker's name) is on screen where it should be.
    int PixelsOfItsColour(Text* label) const {
        Vector3 corners[4];
        label->rectTransform()->GetWorldCorners(corners);
        int count = 0;
        for (int y = static_cast<int>(corners[0].y); y <= static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x <= static_cast<int>(corners[2].x); ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                const float dr = p[0] / 255.0f - label->color.r, dg = p[1] / 255.0f - label->color.g,
                            db = p[2] / 255.0f - label->color.b;
                if (std::sqrt(dr * dr + dg * dg + db * db) < 0.12f) ++count;
            }
        return count;
    }

    std::shared_ptr<MemoryKeyValueStore> store;
};

// The countdown, the kill counter and the level strip read glyph by glyph,
// and the player's marker shows its name in its colour over the duck. The
// frame is written to the temporary folder (match_in_progress.png).
TEST_F(MatchInProgressShot, TheDisplayShowsCountdownCountersAndMarkers) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(60);
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(120);
    auto* driver = scene->Find("GameController")->GetComponent<DMGameController>();
    ASSERT_TRUE(driver->IsGameStarted());
    ASSERT_FALSE(driver->IsLevelEnded());
    Read();
    PngCodec::Write((std::filesystem::temp_directory_path() / "match_in_progress.png").string(), pixels, width,
                    height);

    Text* timer = Label("UI/Gameplay/Timer/Label");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->text == "01:58" || timer->text == "01:59") << timer->text;
    ExpectInk(timer, "countdown");
    ExpectInk(Label("UI/Gameplay/Kills/Count"), "kill counter");
    ExpectInk(Label("UI/Gameplay/Progress/NextLevel/Number"), "next level number");

    auto* display = scene->Find("UI/Gameplay")->GetComponent<DeathMatchUI>();
    ASSERT_GE(display->AgentUICount(), 3u);
    DeathMatchAgentUI* mine = display->GetAgentUI(0);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->nickLabel);
    EXPECT_EQ(mine->nickLabel->text, "Quackers");
    EXPECT_GE(PixelsOfItsColour(mine->nickLabel.get()), 30) << "the player's name is not drawn over the duck";
}

}  // namespace
