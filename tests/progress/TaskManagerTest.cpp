/*
 * Runs the daily tasks against a fake clock and a store in memory, following sets of tasks as they
 * are dealt, counted, claimed, saved and replaced. A text table becomes the list of tasks,
 * LoadActiveTasks fills the slots from the store or with the next ids, events raise the progress,
 * and a claim pays coins into the profile. A restart is played by making a second manager over the
 * same store and profile, so whatever it knows of the slots must have been written by the first.
 * Clock and store are global and are cleared after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/EngineFixture.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "progress/CSVTable.h"
#include "progress/PlayerData.h"
#include "progress/TaskActionsCount.h"
#include "progress/TaskManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using namespace Pellmoor::TaskSystem;
using Action = Task::TaskActionType;

namespace {

constexpr int64_t kDay = 86400;
// 2026-03-01 12:00:00 UTC, as Unix seconds and as seconds since 0001-01-01.
constexpr int64_t kStartUnix = 1772366400;
// The added number is the seconds from 0001-01-01 to 1970-01-01. Stored deadlines use this longer
// count, so tests compare them with kStart and not with kStartUnix.
constexpr int64_t kStart = kStartUnix + 62135596800LL;

// A fake clock, a fresh store, a profile past level 3 and a manager over a
// table of ten tasks (1-3 play games, 4 a streak of three, 5-10 toys).
class TaskManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        SetNow(kStart);
        profile = std::make_unique<PlayerData>();
        // Three is the lowest value that unlocks the tasks; the first test shows that 2 deals
        // nothing.
        profile->CurrentWin = 3;
        profile->Coins = 0;
    }
    void TearDown() override {
        Device::SetUtcClock(nullptr);
        KeyValueStore::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    void SetNow(int64_t secondsFrom0001) {
        const int64_t unix = secondsFrom0001 - 62135596800LL;
        // The value is captured by copy because the clock is called long after this function
        // returns. Time stands still until the next SetNow.
        Device::SetUtcClock([unix] { return std::chrono::system_clock::time_point(std::chrono::seconds(unix)); });
    }

    static std::string TenTasks() {
        std::string text = "id;type;count\r\n1;play_games;2\r\n2;play_games;2\r\n3;play_games;2\r\n4;win_streak;3\r\n";
        for (int id = 5; id <= 10; ++id) text += std::to_string(id) + ";collect_orbs;50\r\n";
        return text;
    }

    // A manager as a new run of the program makes it: nothing in memory.
    std::unique_ptr<TaskManager> NewManager(const std::string& table = TenTasks()) {
        auto manager = std::make_unique<TaskManager>();
        // The manager gets a plain pointer, so the fixture's profile has to outlive it. Coins and
        // wins therefore carry over between managers in one test.
        manager->playerData = profile.get();
        manager->LoadTasks(CSVTable::Parse(table, "Tasks.csv"));
        return manager;
    }

    static std::vector<int> Ids(const TaskManager& m) {
        std::vector<int> ids;
        for (const auto& slot : m.GetActiveTasks()) ids.push_back(slot.task->GetId());
        return ids;
    }
    static std::vector<std::string> Progress(const TaskManager& m) {
        std::vector<std::string> p;
        for (const auto& slot : m.GetActiveTasks()) p.push_back(slot.progress);
        return p;
    }
    // A missing key reads as 0, but std::stoll throws on text that is not a number, so this is for
    // use once a readable deadline is stored.
    int64_t StoredDeadline() const { return std::stoll(store->GetString("tasks_refresh_time", "0")); }

    // Finishes and claims every slot.
    void FinishAndClaimAll(TaskManager& m) {
        // An amount of 1000 is above every target in the table, and kinds with no task in the set
        // are simply not counted.
        for (Action a : {Action::PlayGames, Action::WinStreak, Action::CollectOrbs}) m.OnTaskEvent(a, 1000);
        // The size is read again on each pass because a claim made after the deadline can replace
        // the set while the loop runs.
        for (int i = 0; i < int(m.GetActiveTasks().size()); ++i) m.ClaimReward(i);
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    std::unique_ptr<PlayerData> profile;
};

TEST_F(TaskManagerTest, FirstUnlockedVisitDealsTheFirstThreeWithADayToGo) {
    profile->CurrentWin = 2;
    auto m = NewManager();
    m->LoadActiveTasks();
    EXPECT_TRUE(m->GetActiveTasks().empty()) << "locked below level 3";
    // A locked visit writes no deadline, so the first day starts only when the tasks unlock.
    EXPECT_FALSE(store->HasKey("tasks_refresh_time"));

    profile->CurrentWin = 3;
    m->LoadActiveTasks();
    EXPECT_EQ(Ids(*m), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Progress(*m), (std::vector<std::string>{"0/2", "0/2", "0/2"}));
    EXPECT_EQ(StoredDeadline(), kStart + kDay);
    EXPECT_EQ(m->GetTimer(), kDay);
    // The set is stored with its deadline.
    EXPECT_EQ(store->GetInt("active_task_0_id"), 1);
    EXPECT_EQ(store->GetInt("active_task_2_id"), 3);
}

// After the deadline with every reward claimed the next three come, with
// the old deadline plus a day — and a new run reading the store agrees.
TEST_F(TaskManagerTest, ExpiredClaimedSetGivesTheNextThreeAlsoAfterAReload) {
    auto m = NewManager();
    m->LoadActiveTasks();
    FinishAndClaimAll(*m);
    // The rewards belong to the slots, not to the tasks: 100, 150 and 200 from first to last.
    EXPECT_EQ(profile->Coins, 100 + 150 + 200);
    EXPECT_EQ(Ids(*m), (std::vector<int>{1, 2, 3})) << "the day is not over";

    // The visit comes 60 seconds late, but the next deadline is counted from the old one, so the
    // delay does not build up.
    SetNow(kStart + kDay + 60);
    m->LoadActiveTasks();
    EXPECT_EQ(Ids(*m), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(StoredDeadline(), kStart + 2 * kDay);
    for (const auto& slot : m->GetActiveTasks()) EXPECT_FALSE(slot.rewardClaimed);

    auto restarted = NewManager();
    restarted->LoadActiveTasks();
    EXPECT_EQ(Ids(*restarted), (std::vector<int>{4, 5, 6})) << "yesterday's claimed set must not come back";
    for (const auto& slot : restarted->GetActiveTasks()) EXPECT_FALSE(slot.rewardClaimed);
    EXPECT_EQ(StoredDeadline(), kStart + 2 * kDay);
}

// The end of the table: a set holding the last id alone (the missing ids
// are logged), then the table starts again — and a reused task starts from
// nothing, not finished from its last turn.
TEST_F(TaskManagerTest, TheTableWrapsAndReusedTasksStartAfresh) {
    auto m = NewManager();
    m->LoadActiveTasks();
    FinishAndClaimAll(*m);  // tasks 1-3 are finished now
    int64_t day = 1;
    for (std::vector<int> expected : {std::vector<int>{4, 5, 6}, {7, 8, 9}}) {
        // Each visit falls exactly on the deadline, which already counts as expired. The first
        // pass is at day 1 and moves the deadline to day 2, where the second pass lands.
        SetNow(kStart + day++ * kDay);
        m->LoadActiveTasks();
        EXPECT_EQ(Ids(*m), expected);
        FinishAndClaimAll(*m);
    }
    LogCapture log;
    SetNow(kStart + day++ * kDay);
    m->LoadActiveTasks();
    // The next ids would be 10, 11 and 12, but the table ends at 10, so the set has a single slot.
    EXPECT_EQ(Ids(*m), (std::vector<int>{10}));
    EXPECT_TRUE(log.ContainsError("Can't find task with id 11!"));
    EXPECT_TRUE(log.ContainsError("Can't find task with id 12!"));
    EXPECT_FALSE(store->HasKey("active_task_1_id")) << "no slot of the day before is left behind";
    FinishAndClaimAll(*m);

    SetNow(kStart + day * kDay);
    m->LoadActiveTasks();
    EXPECT_EQ(Ids(*m), (std::vector<int>{1, 2, 3}));
    // The same manager has been kept since day 0, so these are the task objects finished then; a
    // new manager would not show progress left over in them.
    EXPECT_EQ(Progress(*m), (std::vector<std::string>{"0/2", "0/2", "0/2"}));
    EXPECT_FALSE(m->HasReward());
}

TEST_F(TaskManagerTest, AFinishedUnclaimedTaskHoldsTheSetUntilItsClaim) {
    auto m = NewManager();
    m->LoadActiveTasks();
    // One event reaches every active task of its kind, so the 2 games complete three tasks
    // together.
    m->OnTaskEvent(Action::PlayGames, 2);  // all three finish
    m->ClaimReward(0);
    m->ClaimReward(1);
    SetNow(kStart + 3 * kDay);
    m->LoadActiveTasks();
    EXPECT_EQ(Ids(*m), (std::vector<int>{1, 2, 3}));
    // The deadline passed two days ago, and the timer stops at 0 instead of going negative.
    EXPECT_EQ(m->GetTimer(), 0);
    EXPECT_TRUE(m->HasReward());
    EXPECT_EQ(m->ClaimReward(2), 200);
    EXPECT_EQ(Ids(*m), (std::vector<int>{4, 5, 6})) << "the claim starts the next set at once";
    // The clock is at day 3, yet the deadline moves only from day 1 to day 2.
    EXPECT_EQ(StoredDeadline(), kStart + 2 * kDay) << "the old deadline plus a day, not the claim's time";
}

TEST_F(TaskManagerTest, AStreakBreaksOnALossUntilItIsFinished) {
    // A deadline ten seconds ahead keeps the stored set current. Only the id of the first slot is
    // stored, and the other two, 5 and 6, follow from it.
    store->SetString("tasks_refresh_time", std::to_string(kStart + 10));
    store->SetInt("active_task_0_id", 4);
    auto m = NewManager();
    m->LoadActiveTasks();
    ASSERT_EQ(Ids(*m), (std::vector<int>{4, 5, 6}));
    m->OnTaskEvent(Action::WinStreak, 1);
    m->OnTaskEvent(Action::WinStreak, 1);
    EXPECT_EQ(m->GetActiveTasks()[0].progress, "2/3");
    // A loss is reported as a helper event, not as progress: it sets an unfinished streak back
    // from 2 to 0, whereas after three more wins the same event changes nothing.
    m->OnHelperEvent(Task::TaskHelperType::LoseGame);
    EXPECT_EQ(m->GetActiveTasks()[0].progress, "0/3");
    for (int i = 0; i < 3; ++i) m->OnTaskEvent(Action::WinStreak, 1);
    m->OnHelperEvent(Task::TaskHelperType::LoseGame);
    EXPECT_EQ(m->GetActiveTasks()[0].progress, "3/3") << "a finished streak stays finished";
    // The toy tasks heard none of it.
    EXPECT_EQ(m->GetActiveTasks()[1].progress, "0/50");
}

TEST_F(TaskManagerTest, AClaimPaysTheSlotsRewardOnceAndChecksItsSlot) {
    auto m = NewManager();
    m->LoadActiveTasks();
    EXPECT_EQ(m->ClaimReward(1), 0) << "not finished";
    m->OnTaskEvent(Action::PlayGames, 2);
    LogCapture log;
    EXPECT_EQ(m->ClaimReward(1), 150);
    EXPECT_EQ(profile->Coins, 150);
    EXPECT_TRUE(log.Contains("Soft gained: task_reward, 150, 0"));
    EXPECT_EQ(m->ClaimReward(1), 0);
    EXPECT_EQ(profile->Coins, 150);
    // The claim itself stores the flag, with no separate save, so a later run can see that the
    // slot was paid.
    EXPECT_EQ(store->GetInt("active_task_1_r"), 1);
    // Valid slots are 0 to 2; an index outside them pays nothing.
    for (int bad : {-1, 3, 1000}) EXPECT_EQ(m->ClaimReward(bad), 0) << bad;
    // Shortens the rewards to one entry, so that the third slot holds a finished task with nothing
    // to pay. The claim returns 0 and logs an error instead of reading past the list.
    m->taskRewards = {100};
    EXPECT_EQ(m->ClaimReward(2), 0) << "no reward for the third slot";
    EXPECT_EQ(profile->Coins, 150);
    EXPECT_TRUE(log.ContainsError("no reward"));
}

// Progress counted in a match is written at its end and is what the lobby
// reloads afterwards — also when nothing finished, and in a new run.
TEST_F(TaskManagerTest, ProgressOfAMatchSurvivesTheLobbyAndARestart) {
    store->SetString("tasks_refresh_time", std::to_string(kStart + 10));
    store->SetInt("active_task_0_id", 5);
    auto m = NewManager();
    m->LoadActiveTasks();
    for (int i = 0; i < 10; ++i) m->OnTaskEvent(Action::CollectOrbs, 1);
    // Back to the lobby without the match-end write: the refresh writes first.
    m->LoadActiveTasks();
    EXPECT_EQ(m->GetActiveTasks()[0].progress, "10/50");
    m->OnTaskEvent(Action::CollectOrbs, 5);
    m->SaveActiveTasks();  // the results screen's write
    auto restarted = NewManager();
    restarted->LoadActiveTasks();
    // The new manager has only the store to read from, so 15 is the 10 written by the refresh plus
    // the 5 written by the save.
    EXPECT_EQ(restarted->GetActiveTasks()[0].progress, "15/50");
    // A count never passes the target.
    restarted->OnTaskEvent(Action::CollectOrbs, 33);
    // 15 + 33 is 48, and 5 more would make 53, which is held at 50.
    restarted->OnTaskEvent(Action::CollectOrbs, 5);
    EXPECT_EQ(restarted->GetActiveTasks()[0].progress, "50/50");
}

TEST_F(TaskManagerTest, BadRowsAreSkippedWithAReason) {
    LogCapture log;
    // Each bad row fails in its own way: unknown type, zero count, negative count, count in words,
    // id in words and no count at all. Rows 1 and 8 are valid, and 8 appears twice.
    auto m = NewManager(
        "id;type;count\r\n1;play_games;2\r\n2;collect_orb;5\r\n3;play_games;0\r\n4;play_games;-2\r\n"
        "5;play_games;many\r\nsix;play_games;3\r\n7;win_streak\r\n8;gain_power;20\r\n8;win_streak;4\r\n");
    EXPECT_NE(m->GetTask(1), nullptr);
    for (int id : {2, 3, 4, 5, 7}) EXPECT_EQ(m->GetTask(id), nullptr) << id;
    EXPECT_TRUE(log.ContainsError("task 2 is skipped: its type \"collect_orb\" names no task kind"));
    EXPECT_TRUE(log.ContainsError("task 3 is skipped"));
    EXPECT_TRUE(log.ContainsError("task 5 is skipped"));
    EXPECT_TRUE(log.ContainsError("without a whole-number id"));
    ASSERT_NE(m->GetTask(8), nullptr) << "a later row with the same id replaces the earlier";
    EXPECT_EQ(m->GetTask(8)->GetActionType(), Action::WinStreak);
    // The helper kind is not a column of the table; a win streak brings its LoseGame with it.
    EXPECT_EQ(m->GetTask(8)->GetTaskHelperType(), Task::TaskHelperType::LoseGame);
    EXPECT_EQ(m->GetTask(8)->ToString(), "8;WinStreak;LoseGame, count: 4");
}

TEST_F(TaskManagerTest, StoredValuesThatAreNotNumbersStartOrReadFromNothing) {
    store->SetString("tasks_refresh_time", "tomorrow");
    auto m = NewManager();
    LogCapture log;
    m->LoadActiveTasks();
    EXPECT_EQ(Ids(*m), (std::vector<int>{1, 2, 3}));
    // An unreadable deadline is handled like a missing one: the first set is dealt and the day
    // runs from now.
    EXPECT_EQ(StoredDeadline(), kStart + kDay);
    EXPECT_TRUE(log.ContainsError("tomorrow"));

    store->SetString("active_task_0_p", "lots");
    // A negative count parses as a number but is still read as 0.
    store->SetString("active_task_1_p", "-4");
    log.Clear();
    auto restarted = NewManager();
    restarted->LoadActiveTasks();
    EXPECT_EQ(Progress(*restarted), (std::vector<std::string>{"0/2", "0/2", "0/2"}));
    EXPECT_TRUE(log.ContainsError("Can't parse lots to int value!"));
}

// The manager reads its own table before the first refresh.
TEST_F(TaskManagerTest, TheShippedTableIsCrLfAndDealsEveryReportedKind) {
    TextResources::SetRoot(SPLASHFIN_ASSET_DIR "/text");
    auto text = TextResources::Load("DailyTasks");
    ASSERT_TRUE(text);
    // Without any CR LF, npos + 1 wraps round to 0 and the comparison fails, unless the text
    // begins with a line feed, which the loop below catches.
    EXPECT_EQ(text->find("\n"), text->find("\r\n") + 1) << "the first line ends with CR LF";
    for (size_t i = 0; i < text->size(); ++i) {
        if ((*text)[i] == '\n') {
            ASSERT_GT(i, 0u);
            ASSERT_EQ((*text)[i - 1], '\r') << "a bare line feed at byte " << i;
        }
    }

    LogCapture log;
    TaskManager m;
    m.playerData = profile.get();
    m.LoadActiveTasks();
    EXPECT_TRUE(m.TasksLoaded());
    EXPECT_EQ(Ids(m), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.ErrorCount(), 0u);
    std::set<Action> kinds;
    int count = 0;
    // Stops at the first missing id, so the count covers only an unbroken run from 1, and a gap in
    // the table would end it early.
    for (int id = 1; m.GetTask(id); ++id, ++count) kinds.insert(m.GetTask(id)->GetActionType());
    EXPECT_GE(count, 20);
    // The sets must be equal, so a new kind in the table fails here until it is listed.
    EXPECT_EQ(kinds, (std::set<Action>{Action::CollectOrbs, Action::CollectGrayOrbs, Action::PlayGames,
                                       Action::LevelWin, Action::WinStreak}));
    TextResources::SetRoot("");
}

}  // namespace
