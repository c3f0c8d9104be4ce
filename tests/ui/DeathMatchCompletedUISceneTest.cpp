#include <gtest/gtest.h>

#include "match/ArenaSceneFixture.h"
#include "progress/PlayerData.h"
#include "ui/CoinsEffect.h"
#include "ui/DeathMatchCompletedUI.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"
#include "ui/SceneFaderUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class ResultsInMainScene : public ArenaSceneFixture {
protected:
    // Frames until `done` holds (at most `limit`); whether it did.
    template <class F>
    bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

// The shipped main scene: the end of a match brings the results screen
// gameEndDelay later; it settles once even when requested again; next pays
// the reward and fades into a fresh main scene.
TEST_F(ResultsInMainScene, MatchEndSettlesOnceAndNextLoadsAFreshMain) {
    store->SetInt(PlayerData::kCoinsKey, 100);
    store->SetInt(PlayerData::kTotalOrbsKey, 0);
    BuildLevel(1);
    StartByJoystick();
    ASSERT_TRUE(driver->IsGameStarted());
    auto* results = scene->Find("UI/Results")->GetComponent<DeathMatchCompletedUI>();
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->gameObject()->activeSelf());
    EXPECT_TRUE(results->sceneFaderUI);
    auto* screens = scene->Find("UI")->GetComponent<ModalScreensController>();
    auto* profile = Assets::Load<PlayerData>("PlayerData");

    Frames(20);
    driver->OnMatchTimerEnd();
    ASSERT_TRUE(driver->IsLevelEnded());
    const bool won = driver->PlayerWon();
    // Not before the end delay has passed.
    Frames(static_cast<int>(driver->gameEndDelay * 50.0f) - 5);
    EXPECT_FALSE(results->IsSettled());
    ASSERT_TRUE(RunUntil([&] { return results->IsReadyToClaim(); }, 200));
    EXPECT_EQ(screens->GetCurrentScreen(), results);
    EXPECT_EQ(results->IsWin(), won);
    const int reward = results->GetRewardCoins();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(profile->TotalOrbsCollected, reward);
    const int win = profile->CurrentWin, attempt = profile->CurrentAttempt;
    EXPECT_EQ(win, won ? 2 : 1);

    // Asked for again: shown, not settled again.
    Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowLevelCompletedUI();
    Frames(60);
    EXPECT_EQ(profile->TotalOrbsCollected, reward);
    EXPECT_EQ(profile->CurrentWin, win);
    EXPECT_EQ(profile->CurrentAttempt, attempt);

    ASSERT_TRUE(RunUntil([&] { return results->IsReadyToClaim(); }, 200));
    results->OnNextLevelClick();
    results->OnNextLevelClick();
    EXPECT_EQ(profile->Coins, 100 + reward);
    // The paid coins fly from the reward to the counter (one burst, at most
    // the effect's coin count).
    ASSERT_TRUE(results->coinsEffect);
    EXPECT_GT(results->coinsEffect->ActiveCoins(), 0);
    EXPECT_LE(results->coinsEffect->PoolSize(), static_cast<size_t>(results->coinsEffect->coinsCount));
    Ref<DeathMatchCompletedUI> oldScreen(results);
    ASSERT_TRUE(RunUntil([&] { return !oldScreen; }, 400)) << "the main scene was not loaded again";
    Scene* fresh = SceneManager::GetActiveScene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "Main");
    Frames(2);
    auto* newResults = fresh->Find("UI/Results")->GetComponent<DeathMatchCompletedUI>();
    EXPECT_FALSE(newResults->IsSettled());
    EXPECT_EQ(store->GetInt(PlayerData::kCoinsKey, 0), 100 + reward);
    EXPECT_EQ(store->GetInt(PlayerData::kCurrentWinKey, 0), win);
}

}  // namespace
