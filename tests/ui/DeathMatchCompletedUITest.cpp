#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ResultsFixture.h"
#include "core/TimerBehaviour.h"
#include "match/GameBalance.h"
#include "platform/core/Log.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/Text.h"
#include "services/SceneChanger.h"
#include "ui/DeathMatchCompletedUI.h"
#include "ui/LeaderboardAnimator.h"
#include "ui/LeaderboardPlaceUI.h"
#include "ui/NewObstacleUI.h"
#include "ui/NewObstaclesManager.h"
#include "ui/SceneFaderUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

constexpr const char* kNextScene = "NoSuchResultsNextScene";

// The shipped results screen under a canvas, its scene change aimed at a
// scene that does not exist (each attempt is logged, so attempts can be
// counted), and the statistics of a match of three agents.
class ResultsScreenFixture : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        store->SetInt(PlayerData::kPlaceKey, 1000);
        store->SetInt(PlayerData::kCurrentWinKey, 4);
        store->SetInt(PlayerData::kCoinsKey, 100);
        store->SetInt(PlayerData::kTotalOrbsKey, 60);
        profile = LoadProfile();
        stats = Assets::Load<DeathMatchGameStatistics>("DeathMatchGameStatistics");
        stats->OnAwake();
        changer = std::make_unique<SceneChanger>();
        changer->sceneLobby = kNextScene;

        Transform* canvas = MakeCanvas();
        LogCapture capture;
        GameObject* go = Instantiate(Assets::LoadPrefab("ResultsScreen"), canvas);
        EXPECT_EQ(capture.ErrorCount(), 0u) << "the results templates load without content errors";
        ASSERT_NE(go, nullptr);
        screen = go->GetComponent<DeathMatchCompletedUI>();
        ASSERT_NE(screen, nullptr);
        screen->sceneChanger = Ref<SceneChanger>(changer.get());
        screen->Init();
        Frames(1);
    }

    // A match the player ends on `place` (1: won) with `power`.
    void PlayMatch(int place, int power) {
        DeathMatchAgent* player = AddAgent(stats, 0, power);
        DeathMatchAgent* bot1 = AddAgent(stats, 1, 5);
        DeathMatchAgent* bot2 = AddAgent(stats, 2, 7);
        if (place == 1) {
            stats->OnLose(bot1);
            stats->OnLose(bot2);
            stats->OnLastAlive();
        } else {
            if (place == 2) stats->OnLose(bot1);
            stats->OnLose(player);
        }
        ASSERT_EQ(stats->GetBattleStats().at(0).place, place);
    }

    void Restart() {
        TearDown();
        SetUp();
    }

    size_t SceneLoadAttempts(const LogCapture& capture) const {
        const std::string text = std::string("scene '") + kNextScene + "' cannot be loaded";
        return static_cast<size_t>(std::count_if(capture.Entries().begin(), capture.Entries().end(),
                                                 [&](const Log::Entry& e) { return e.text.find(text) != std::string::npos; }));
    }

    PlayerData* profile = nullptr;
    DeathMatchGameStatistics* stats = nullptr;
    std::unique_ptr<SceneChanger> changer;
    DeathMatchCompletedUI* screen = nullptr;
};

TEST_F(ResultsScreenFixture, WinSettlesTheProfileAndMovesTheLeaderboard) {
    PlayMatch(1, 30);
    screen->Show();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(screen->IsWin());
    EXPECT_TRUE(screen->levelCompletedUI->activeSelf());
    EXPECT_FALSE(screen->levelFailedUI->activeSelf());
    EXPECT_EQ(screen->completedTitle->text, "Level 4 completed!");
    for (const Ref<Text>& label : screen->coinsRewardLabels) EXPECT_EQ(label->text, "+30  <sprite name=\"coin\">");

    const int delta = screen->GetLeaderboardPlaceDelta();
    EXPECT_GE(delta, 1);
    EXPECT_LE(delta, 4);
    EXPECT_EQ(screen->GetLeaderboardPlace(), 1000);
    EXPECT_EQ(profile->CurrentPlace, 1000 - delta);
    EXPECT_EQ(store->GetInt(PlayerData::kPlaceKey, 0), 1000 - delta);
    EXPECT_EQ(profile->CurrentWin, 5);
    EXPECT_EQ(store->GetInt(PlayerData::kCurrentWinKey, 0), 5);
    EXPECT_EQ(profile->TotalOrbsCollected, 90);
    EXPECT_EQ(store->GetInt(PlayerData::kTotalOrbsKey, 0), 90);
    EXPECT_EQ(profile->Coins, 100);  // the reward is paid by the claim

    LeaderboardAnimator* board = screen->leaderboardAnimator.get();
    const auto& rows = board->GetPlaces();
    LeaderboardPlaceUI* playerRow = rows[static_cast<size_t>(board->GetPlayerIndex())].get();
    EXPECT_EQ(playerRow->GetCurrentPlace(), 1000);
    SettleTweens();
    EXPECT_EQ(playerRow->GetCurrentPlace(), 1000 - delta);
    EXPECT_EQ(playerRow->nickLabel->text, profile->PlayerName);
}

TEST_F(ResultsScreenFixture, LossLeavesThePlaceAndShowsTheLosePanel) {
    PlayMatch(3, 12);
    screen->Show();
    EXPECT_FALSE(screen->IsWin());
    EXPECT_EQ(screen->GetCurrentScreenIndex(), 1);
    EXPECT_FALSE(screen->levelCompletedUI->activeSelf());
    EXPECT_TRUE(screen->levelFailedUI->activeSelf());
    EXPECT_EQ(profile->CurrentPlace, 1000);
    EXPECT_EQ(profile->CurrentWin, 4);
    EXPECT_EQ(profile->CurrentAttempt, 2);
    EXPECT_EQ(profile->TotalOrbsCollected, 72);
    EXPECT_TRUE(screen->leaderboardAnimator->GetPlaces().empty());
    EXPECT_EQ(screen->coinsRewardLabels[1]->text, "+12  <sprite name=\"coin\">");
}

// A level that pays more coins per power point: the reward shown and paid
// is the power times the level's factor; the lifetime toys and the lose
// panel's power stay the power itself.
TEST_F(ResultsScreenFixture, TheLevelsCoinsPerPowerScalesTheRewardButNotThePower) {
    GameBalance table;
    GameBalance::WorldBalance world;
    world.firstLevelIndex = 1;
    world.lastLevelIndex = 5;
    world.levels.resize(5);
    world.levels[3].coinsPerPower = 1.5f;  // level 4, the one the profile plays
    table.worlds.push_back(world);
    screen->gameBalance = Ref<GameBalance>(&table);
    PlayMatch(3, 13);
    screen->Show();
    EXPECT_EQ(screen->GetRewardCoins(), 20);  // 19.5 rounds to the nearest coin
    EXPECT_EQ(screen->coinsRewardLabels[1]->text, "+20  <sprite name=\"coin\">");
    EXPECT_EQ(screen->losePowerLabel->text, "13");
    EXPECT_EQ(profile->TotalOrbsCollected, 73);
    screen->OnRestartLevelClick();
    EXPECT_EQ(profile->Coins, 120);
    screen->gameBalance = {};
}

// Showing the screen again in the same match (a repeated request, hiding and
// showing) changes nothing in the profile.
TEST_F(ResultsScreenFixture, SettlementRunsOncePerMatch) {
    for (int place : {1, 2}) {
        SCOPED_TRACE(place);
        Restart();  // a fresh scene and profile for each case
        PlayMatch(place, 25);
        screen->Show();
        const int win = profile->CurrentWin, attempt = profile->CurrentAttempt, orbs = profile->TotalOrbsCollected,
                  placeNow = profile->CurrentPlace;
        const size_t rows = screen->leaderboardAnimator->GetPlaces().size();
        Frames(3);
        screen->Hide();
        Frames(1);
        screen->Show();
        screen->Show();
        Frames(1);
        EXPECT_TRUE(screen->IsSettled());
        EXPECT_EQ(profile->CurrentWin, win);
        EXPECT_EQ(profile->CurrentAttempt, attempt);
        EXPECT_EQ(profile->TotalOrbsCollected, orbs);
        EXPECT_EQ(profile->CurrentPlace, placeNow);
        EXPECT_EQ(store->GetInt(PlayerData::kTotalOrbsKey, 0), orbs);
        EXPECT_EQ(screen->leaderboardAnimator->GetPlaces().size(), rows);
    }
}

// Two quick taps on next (real pointer clicks on the button) pay the reward
// once and start one scene change through the fader, claimRewardTime after
// the first tap.
TEST_F(ResultsScreenFixture, DoubleTapOnNextClaimsOnceAndLeavesOnce) {
    GameObject* faderObject = GameObject::Create("SceneFader");
    faderObject->AddComponent<TimerBehaviour>()->SetEnabled(false);
    auto* fader = faderObject->AddComponent<SceneFaderUI>();
    fader->sceneTransitionStart = 0.2f;
    int sceneChanges = 0;
    fader->sceneTransitionEvent.AddListener([&sceneChanges] { ++sceneChanges; });
    screen->sceneFaderUI = Ref<SceneFaderUI>(fader);
    PlayMatch(1, 40);
    screen->Show();
    Frames(1);
    ASSERT_TRUE(screen->IsReadyToClaim());
    LogCapture capture;
    const Vector2 next(540, 180);  // the next button, 180 units above the bottom edge
    for (int tap = 0; tap < 2; ++tap) {
        Input::InjectMouseButton(0, true, next);
        Frames(1);
        Input::InjectMouseButton(0, false, next);
        Frames(1);
    }
    EXPECT_TRUE(screen->IsClaimed());
    EXPECT_EQ(profile->Coins, 140);
    EXPECT_EQ(store->GetInt(PlayerData::kCoinsKey, 0), 140);
    EXPECT_FALSE(screen->HasLeft());
    screen->OnNextLevelClick();
    screen->OnRestartLevelClick();
    EXPECT_EQ(profile->Coins, 140);

    const int claimFrames = static_cast<int>(screen->claimRewardTime * 50.0f);
    Frames(claimFrames + 5);
    EXPECT_TRUE(screen->HasLeft());
    EXPECT_TRUE(fader->IsLeaving());
    Frames(50);
    EXPECT_EQ(sceneChanges, 1);
    screen->OnNextLevelClick();
    Frames(200);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(profile->Coins, 140);
}

// Return, Space or the controller's A button press next, once, and only
// after the screen has settled.
TEST_F(ResultsScreenFixture, KeyboardAndControllerPressNextOnceSettled) {
    PlayMatch(1, 25);
    Input::InjectKey(KeyCode::Return, true);
    Frames(1);
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_FALSE(screen->IsClaimed());  // not shown yet: nothing to confirm
    screen->Show();
    Frames(1);
    ASSERT_TRUE(screen->IsReadyToClaim());
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButton(GamepadButton::A, true);
    Frames(1);
    Input::InjectGamepadButton(GamepadButton::A, false);
    EXPECT_TRUE(screen->IsClaimed());
    Input::InjectKey(KeyCode::Space, true);
    Frames(1);
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_EQ(profile->Coins, 125);
}

// Without a fader the scene changer loads the next scene, once.
TEST_F(ResultsScreenFixture, WithoutAFaderTheSceneChangerLeavesOnce) {
    PlayMatch(2, 10);
    screen->Show();
    LogCapture capture;
    screen->OnRestartLevelClick();
    screen->OnRestartLevelClick();
    Frames(static_cast<int>(screen->claimRewardTime * 50.0f) + 5);
    EXPECT_TRUE(screen->HasLeft());
    Frames(100);
    EXPECT_EQ(SceneLoadAttempts(capture), 1u);
    EXPECT_EQ(profile->Coins, 110);
}

TEST_F(ResultsScreenFixture, TapWhileHidingClaimsNothing) {
    PlayMatch(2, 40);
    screen->hideDelay = 0.5f;
    screen->Init();
    screen->Show();
    screen->StartHide();
    ASSERT_TRUE(screen->HideDelayIsActive());
    screen->OnRestartLevelClick();
    EXPECT_FALSE(screen->IsClaimed());
    EXPECT_EQ(profile->Coins, 100);
}

// A place below 1 in memory (the profile repairs the stored key when it
// loads; a debug value or another writer can still leave one) is raised to 1
// before the leaderboard is laid out.
TEST_F(ResultsScreenFixture, PlaceBelowOneIsRaisedBeforeTheLeaderboard) {
    for (int bad : {0, -40}) {
        SCOPED_TRACE(bad);
        Restart();
        PlayMatch(1, 0);
        profile->CurrentPlace = bad;
        LogCapture capture;
        screen->Show();
        EXPECT_TRUE(capture.ContainsError("is below 1; it becomes 1"));
        EXPECT_EQ(screen->GetLeaderboardPlace(), 1);
        EXPECT_GE(profile->CurrentPlace, 1);
        EXPECT_LE(profile->CurrentPlace, 3);
        const auto& rows = screen->leaderboardAnimator->GetPlaces();
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows[0]->GetCurrentPlace(), 1);
        EXPECT_TRUE(rows[0]->IsPlayer());
    }
}

}  // namespace

namespace {

// A win that leads to a level with a new obstacle presents it first; the
// scene is left when the dialog's button is pressed. A loss never shows it.
TEST_F(ResultsScreenFixture, NewObstacleDialogComesBeforeLeavingAfterAWin) {
    for (int place : {1, 3}) {
        SCOPED_TRACE(place);
        Restart();
        auto manager = std::make_unique<NewObstaclesManager>();
        GameObject* showcase = GameObject::CreateDetached("Showcase");
        manager->obstacles.push_back({7, Ref<GameObject>()});
        manager->obstacles.push_back({5, Ref<GameObject>(showcase)});
        GameObject* dialogObject = GameObject::Create("ObstacleDialog");
        dialogObject->SetActive(false);
        auto* dialog = dialogObject->AddComponent<NewObstacleUI>();
        dialog->newObstaclesManager = Ref<NewObstaclesManager>(manager.get());
        screen->newObstaclesManager = Ref<NewObstaclesManager>(manager.get());
        screen->newObstacleDialog = Ref<NewObstacleUI>(dialog);
        LogCapture capture;

        PlayMatch(place, 20);
        screen->Show();
        screen->OnNextLevelClick();
        Frames(static_cast<int>(screen->claimRewardTime * 50.0f) + 5);
        if (place == 1) {
            EXPECT_TRUE(dialogObject->activeSelf());
            ASSERT_NE(dialog->GetCurrentObstacle(), nullptr);
            EXPECT_EQ(dialog->GetCurrentObstacle()->name(), "Showcase");
            EXPECT_FALSE(dialog->GetCurrentObstacle()->IsTemplate());
            EXPECT_FALSE(screen->HasLeft());
            dialog->OnExitButtonClick();
        } else {
            EXPECT_FALSE(dialogObject->activeSelf());
        }
        EXPECT_TRUE(screen->HasLeft());
        Frames(2);
        EXPECT_EQ(SceneLoadAttempts(capture), 1u);
        Object::DestroyImmediate(showcase);
    }
}

}  // namespace
