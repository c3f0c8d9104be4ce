#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "MainSceneShot.h"
#include "platform/assets/Assets.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "progress/RateUsManager.h"
#include "services/LocalizationManager.h"
#include "ui/CoinsEffect.h"
#include "ui/GameMessagesManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// 2026-03-01 12:00:00 UTC.
constexpr int64_t kNowUnix = 1772366400;
constexpr int64_t kNow = kNowUnix + 62135596800LL;

// The shipped main scene at level 5 with the day's tasks stored: the first
// (play two games) finished and waiting, the second (60 toys) claimed, the
// third (one win) not begun; 2 h 30 min left on the day.
class DailyTasksScreenShotTest : public MainSceneShot {
protected:
    DailyTasksScreenShotTest() : MainSceneShot(21) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        Device::SetUtcClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNowUnix)); });
        store->SetInt("current_win", 5);
        store->SetInt("coins", 400);
        store->SetString("tasks_refresh_time", std::to_string(kNow + 9000));
        const char* progress[] = {"2", "60", "0"};
        for (int slot = 0; slot < 3; ++slot) {
            const std::string p = "active_task_" + std::to_string(slot);
            store->SetInt(p + "_id", slot + 1);
            store->SetString(p + "_p", progress[slot]);
            store->SetInt(p + "_r", slot == 1 ? 1 : 0);
        }
    }
    void TearDown() override {
        Device::SetUtcClock(nullptr);
        MainSceneShot::TearDown();
    }

    GameObject* Find(const std::string& path) const { return SceneManager::GetActiveScene()->Find(path); }
    bool Active(const std::string& path) const {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

// The lobby marks its tasks button; the screen lists the three tasks with
// their descriptions, progress, rewards, one claim button and one claimed
// mark, and the time left; the claim pays 100 coins once and turns the row
// into a claimed one. The frames are written to the temporary folder
// (daily_tasks.png, daily_tasks_claimed.png) for a look.
TEST_F(DailyTasksScreenShotTest, ListsTheDaysTasksAndClaimsOne) {
    LocalizationManager::SetLanguage("EN");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(60);
    EXPECT_TRUE(Active("UI/Lobby/MainMenu/DailyTasks")) << "the tasks button from level 3 on";
    EXPECT_TRUE(Active("UI/Lobby/MainMenu/DailyTasks/Mark")) << "a reward waits";

    Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowDailyTasks();
    Frames(30);
    Read();
    Save("daily_tasks.png");
    const std::string rows = "UI/DailyTasks/Panel/Rows/";
    const char* infos[] = {"Play 2 games", "Collect 60 toys", "Win 2 games"};
    const char* progress[] = {"2/2", "60/60", "0/2"};
    const char* rewards[] = {"+100", "+150", "+200"};
    for (int i = 0; i < 3; ++i) {
        const std::string row = rows + "Task" + std::to_string(i);
        ASSERT_TRUE(Active(row)) << row;
        EXPECT_EQ(Label(row + "/Info")->text, infos[i]);
        EXPECT_EQ(Label(row + "/Bar/Progress")->text, progress[i]);
        EXPECT_EQ(Label(row + "/Reward/Label")->text.rfind(rewards[i], 0), 0u) << Label(row + "/Reward/Label")->text;
        ExpectInk(Label(row + "/Info"), row + " description");
        ExpectInk(Label(row + "/Bar/Progress"), row + " progress");
    }
    EXPECT_TRUE(Active(rows + "Task0/Claim"));
    EXPECT_FALSE(Active(rows + "Task0/Claimed"));
    EXPECT_TRUE(Active(rows + "Task0/Reward"));
    EXPECT_FALSE(Active(rows + "Task1/Claim"));
    EXPECT_TRUE(Active(rows + "Task1/Claimed/Check"));
    EXPECT_FALSE(Active(rows + "Task1/Reward")) << "a claimed row shows no reward";
    EXPECT_FALSE(Active(rows + "Task2/Claim"));
    EXPECT_FALSE(Active(rows + "Task2/Claimed"));
    EXPECT_EQ(Label("UI/DailyTasks/Panel/Timer")->text, "New tasks in 02:30:00");
    ExpectInk(Label("UI/DailyTasks/Panel/Timer"), "timer");
    ExpectInk(Label("UI/DailyTasks/Panel/Title"), "title");
    EXPECT_TRUE(Active("UI/DailyTasks/Coins"));

    Find(rows + "Task0/Claim")->GetComponent<Button>()->Press();
    Find(rows + "Task0/Claim")->GetComponent<Button>()->Press();
    auto* profile = Assets::Load<PlayerData>("PlayerData");
    EXPECT_EQ(profile->Coins, 500) << "one claim, once";
    EXPECT_EQ(store->GetInt("coins"), 500);
    EXPECT_EQ(store->GetInt("active_task_0_r"), 1);
    Frames(2);
    EXPECT_GT(Find("UI/DailyTasks/CoinsEffect")->GetComponent<CoinsEffect>()->ActiveCoins(), 0)
        << "coins fly to the counter";
    Frames(60);
    Read();
    Save("daily_tasks_claimed.png");
    EXPECT_FALSE(Active(rows + "Task0/Claim"));
    EXPECT_TRUE(Active(rows + "Task0/Claimed/Check"));
    ExpectInk(Label("UI/DailyTasks/Coins/Amount"), "coins");
    EXPECT_EQ(Label("UI/DailyTasks/Coins/Amount")->text, "500");

    Assets::Load<GameMessagesManager>("GameMessagesManager")->OnSingleScreenBackButtonClick();
    Frames(30);
    EXPECT_FALSE(Active("UI/Lobby/MainMenu/DailyTasks/Mark")) << "nothing waits any more";
}

}  // namespace

namespace {

class RateUsPromptShotTest : public MainSceneShot {
protected:
    RateUsPromptShotTest() : MainSceneShot(22) {}
};

// The prompt of the main scene opens over the lobby with the localised
// question and buttons, spends the profile's one offer, and closes. The
// frame is written to the temporary folder (rate_us_<lang>.png) for a look.
TEST_F(RateUsPromptShotTest, OpensWithTheLocalisedQuestionOnce) {
    for (const char* lang : {"EN", "DE"}) {
        LocalizationManager::SetLanguage(lang);
        store->SetInt("current_win", 6);
        store->SetInt("current_lvl", 6);
        store->SetInt("rated_app", 0);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        Frames(30);
        auto* profile = Assets::Load<PlayerData>("PlayerData");
        profile->LoadData();
        auto* manager = Assets::Load<RateUsManager>("RateUsManager");
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->OnLevelComplete()) << "6 matches started is a listed level";
        EXPECT_FALSE(manager->OnLevelComplete()) << "only once";
        EXPECT_EQ(store->GetInt("rated_app"), 1);
        Frames(10);
        Read();
        Save(std::string("rate_us_") + lang + ".png");
        Text* question = Label("UI/RateUs/Dialog/Panel/Question");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text, LocalizationManager::GetText("rate_us_question")) << lang;
        ExpectInk(question, std::string(lang) + " question");
        ExpectInk(Label("UI/RateUs/Dialog/Panel/Later/Label"), std::string(lang) + " dismiss");
        SceneManager::GetActiveScene()->Find("UI/RateUs/Dialog/Panel/Later")->GetComponent<Button>()->Press();
        EXPECT_FALSE(SceneManager::GetActiveScene()->Find("UI/RateUs/Dialog")->activeSelf());
    }
}

}  // namespace
