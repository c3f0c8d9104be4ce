#include <gtest/gtest.h>

#include "match/ArenaSceneFixture.h"
#include "match/SessionTimer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "progress/TimeManager.h"
#include "ui/DeathMatchUI.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"
#include "ui/PauseMenuUI.h"
#include "world/FxManager.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The pause of the shipped gameplay screen: level 1 with its bots swimming.
class PauseMenuTest : public ArenaSceneFixture {
protected:
    void SetUp() override {
        ArenaSceneFixture::SetUp();
        LoadArena(1);
        Frames(1);
        pause = scene->Find("UI/Gameplay")->GetComponent<PauseMenuUI>();
        overlay = scene->Find("UI/Gameplay/Pause");
    }
    void TearDown() override {
        AudioSystem::SetPaused(false);
        ArenaSceneFixture::TearDown();
    }

    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }

    // What moves while the game runs: the countdown and a bot.
    struct Snapshot {
        float countdown;
        Vector3 bot;
    };
    Snapshot Take() const { return {timer->GetCurrentTime(), AgentOf(1)->transform()->position()}; }

    PauseMenuUI* pause = nullptr;
    GameObject* overlay = nullptr;
};

}  // namespace

// Escape freezes a running match under the overlay (no countdown, no
// swimming, sound held) for as long as it stays paused; Escape again gives
// the game its time back and the match goes on.
TEST_F(PauseMenuTest, EscapeFreezesTheMatchAndEscapeResumesIt) {
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(overlay, nullptr);
    StartByJoystick();
    ASSERT_TRUE(driver->IsGameStarted());
    Frames(30);
    EXPECT_FALSE(overlay->activeSelf());

    // A floating label that came up just before: the overlay is drawn over it.
    ASSERT_TRUE(FxManager::IsExists());
    ASSERT_NE(FxManager::Instance()->SpawnGameUIEffect(FxManager::FxType::PowerPlusLabel,
                                                       AgentOf(0)->GetUIPosition(), Quaternion::identity()),
              nullptr);
    Press(KeyCode::Escape);
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_EQ(overlay->transform()->GetSiblingIndex(), overlay->transform()->parent()->childCount() - 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioSystem::paused());
    const Snapshot before = Take();
    Frames(200);
    const Snapshot during = Take();
    EXPECT_EQ(during.countdown, before.countdown);
    EXPECT_EQ(during.bot, before.bot);

    Press(KeyCode::Escape);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioSystem::paused());
    Frames(50);
    EXPECT_LT(timer->GetCurrentTime(), during.countdown);
    EXPECT_FALSE(driver->IsGameEnded());
}

// The window losing focus pauses a running match only: not the lobby, not
// the finisher's slow motion, and a controller's Start resumes.
TEST_F(PauseMenuTest, FocusLossPausesOnlyARunningMatch) {
    Input::InjectFocus(false);
    Frames(1);
    Input::InjectFocus(true);
    EXPECT_FALSE(pause->IsPaused()) << "the lobby paused";
    EXPECT_EQ(Time::timeScale(), 1.0f);

    StartByJoystick();
    Input::InjectFocus(false);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused());
    Input::InjectFocus(true);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused()) << "focus coming back must leave the choice to the player";
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButton(GamepadButton::Start, true);
    Frames(1);
    Input::InjectGamepadButton(GamepadButton::Start, false);
    EXPECT_FALSE(pause->IsPaused());

    auto* lastKill = Assets::Load<ScriptableEvent>("OnLastPlayerKillEvent");
    lastKill->IntParameter = 1;
    lastKill->Invoke();
    Frames(5);
    auto* slowMotion = driver->GetComponent<TimeManager>();
    ASSERT_TRUE(slowMotion->IsRunning());
    Input::InjectFocus(false);
    Press(KeyCode::Escape);
    EXPECT_FALSE(pause->IsPaused()) << "the finisher paused";
    EXPECT_GT(Time::timeScale(), 0.0f);
    Input::InjectFocus(true);
}

// The on-screen button pauses too. Settings opens over the paused match and its back button returns to the
// still paused match; quitting to the lobby gives time back and loads a
// fresh main scene.
TEST_F(PauseMenuTest, SettingsReturnsToThePauseAndQuitGoesToAFreshLobby) {
    StartByJoystick();
    scene->Find("UI/Gameplay/PauseButton")->GetComponent<Button>()->Press();  // the on-screen button
    ASSERT_TRUE(pause->IsPaused());
    auto* screens = scene->Find("UI")->GetComponent<ModalScreensController>();
    auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager");

    pause->OpenSettings();
    Frames(3);
    ASSERT_EQ(screens->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Settings);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    messages->OnSingleScreenBackButtonClick();
    Frames(3);
    ASSERT_EQ(screens->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Gameplay);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    pause->QuitToLobby();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioSystem::paused());
    Frames(2);
    Scene* fresh = SceneManager::GetActiveScene();
    ASSERT_NE(fresh, nullptr);
    auto* driverNow = fresh->Find("GameController")->GetComponent<DMGameController>();
    EXPECT_FALSE(driverNow->IsGameStarted());
}

// The match's real duration leaves the paused time out: 30 + 50 frames of
// play around 200 frames of pause report the play alone (give or take the
// frames of the key presses).
TEST_F(PauseMenuTest, TheMatchDurationLeavesOutThePausedTime) {
    auto* session = scene->Find("GameController")->GetComponent<SessionTimer>();
    ASSERT_NE(session, nullptr);
    StartByJoystick();
    ASSERT_TRUE(driver->IsGameStarted());
    const double started = Time::realtimeSinceStartup();
    Frames(30);
    Press(KeyCode::Escape);
    ASSERT_TRUE(pause->IsPaused());
    Frames(200);
    Press(KeyCode::Escape);
    ASSERT_FALSE(pause->IsPaused());
    Frames(50);
    session->LevelEnd();
    const double wall = Time::realtimeSinceStartup() - started;
    EXPECT_GT(wall, 5.0);
    EXPECT_NEAR(session->GetLevelTime(), 84 * 0.02, 5 * 0.02);
}

// A controller's B is back: from the settings opened over the pause it
// returns to the paused match (it does not resume it too), and from the
// pause it resumes.
TEST_F(PauseMenuTest, ControllerBGoesBackFromSettingsToThePause) {
    StartByJoystick();
    Press(KeyCode::Escape);
    ASSERT_TRUE(pause->IsPaused());
    auto* screens = scene->Find("UI")->GetComponent<ModalScreensController>();
    pause->OpenSettings();
    Frames(3);
    ASSERT_EQ(screens->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Settings);
    Input::InjectGamepadConnected(true);
    auto pressB = [this] {
        Input::InjectGamepadButton(GamepadButton::B, true);
        Frames(1);
        Input::InjectGamepadButton(GamepadButton::B, false);
        Frames(3);
    };
    pressB();
    EXPECT_EQ(screens->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Gameplay);
    EXPECT_TRUE(pause->IsPaused());
    pressB();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(screens->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Gameplay);
}
