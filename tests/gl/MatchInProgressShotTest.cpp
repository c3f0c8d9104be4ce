#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainSceneShot.h"
#include "match/DMGameController.h"
#include "match/JoystickGameStarter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "services/LocalizationManager.h"
#include "ui/DeathMatchAgentUI.h"
#include "ui/DeathMatchUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped main scene two seconds into a match against bots, drawn with
// the real renderer.
class MatchInProgressShot : public MainSceneShot {
protected:
    MatchInProgressShot() : MainSceneShot(19) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        LocalizationManager::SetLanguage("EN");
        store->SetInt("current_win", 4);
        store->SetString("player_name", "Quackers");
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
    Save("match_in_progress.png");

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
