/*
 * Checks what a match, a helper call or an interrupted run leaves in the event file, the log and
 * the key-value store. The AnalyticsTest fixture fixes the clock, points the event file at the
 * scratch folder and connects a PlayerData profile; PlayLevel then starts a match and Events reads
 * back what was written. Restart imitates a new process by resetting the in-memory state while
 * store and file remain, which is how the tests follow a match that was cut off. Elapsed match
 * time comes from running frames, 50 to a second, and not from the fixed clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progress/PlayerData.h"
#include "ServicesFixture.h"
#include "services/ApplicationLoader.h"
#include "services/EventsServiceHelper.h"
#include "services/SceneChanger.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using nlohmann::json;

namespace {

class AnalyticsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Must follow the base SetUp, whose ResetServices closes the event file, clears its
        // directory and resets Device. Set any earlier, the directory and the clock would be lost.
        AnalyticsManager::SetDataDirectory(scratch.string());
        // 1,700,000,000 seconds after the Unix epoch is 2023-11-14 22:13:20 UTC, the time stamp
        // the first test expects in its event.
        Device::SetUtcClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); });
        profile = std::make_unique<PlayerData>();
        // The manager gets a plain pointer while the fixture keeps ownership. Restart repeats this
        // call and Initialize in the same order after its Reset.
        AnalyticsManager::SetPlayerData(profile.get());
        AnalyticsManager::Initialize();
    }
    void TearDown() override {
        profile.reset();
        ServicesFixture::TearDown();
    }

    // The events written so far (the file is flushed by the sends).
    std::vector<json> Events() {
        // Sending first flushes the file; without it, lines could still sit in a buffer and be
        // missed below.
        AnalyticsEventFile::SendEvents();
        std::vector<json> events;
        std::ifstream in(scratch / AnalyticsEventFile::FILE_NAME);
        // One JSON object per line. A file that does not exist yields no lines and so an empty
        // result, while a malformed line makes parse throw and fails the test.
        for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
        return events;
    }

    // A new run of the application: the in-memory state is gone, the store
    // and the event file stay.
    void Restart() {
        // Only the manager is reset here. The store is left alone on purpose, since it carries the
        // interrupted match over to the next run.
        AnalyticsManager::Reset();
        AnalyticsManager::SetPlayerData(profile.get());
        AnalyticsManager::Initialize();
    }

    // Sets the state a level start reads before reporting it. PlayLevel(4, 7, 9) comes out as
    // level_number 4 from CurrentWin and level_count 7 from CurrentLevel, with 9 opponents still
    // standing, so progress begins at 0.
    void PlayLevel(int level, int matchesStarted, int opponents) {
        profile->CurrentWin = level;
        profile->CurrentLevel = matchesStarted;
        AnalyticsManager::SetTotalEnemies(opponents);
        AnalyticsManager::SetCurrentEnemies(opponents);
        AnalyticsManager::OnLevelStart("Level " + std::to_string(level));
    }

    std::unique_ptr<PlayerData> profile;
};

TEST_F(AnalyticsTest, AMatchReportsItsStartAndFinish) {
    PlayLevel(4, 7, 9);
    Frames(150);  // 3 s at 50 frames a second
    // Six of nine opponents are out, 66.7 percent, which is reported as 67. The time of 3 comes
    // from the 150 frames run above.
    AnalyticsManager::SetCurrentEnemies(3);
    AnalyticsManager::OnLevelComplete("win");

    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[0]["time"], "2023-11-14T22:13:20.000Z");
    EXPECT_EQ(events[0]["params"], json::parse(R"({"level_number":4,"level_name":"Level 4","level_count":7,
                                                  "level_random":0,"level_type":"normal"})"));
    EXPECT_EQ(events[1]["event"], "level_finish");
    EXPECT_EQ(events[1]["params"], json::parse(R"({"level_number":4,"level_name":"Level 4","level_count":7,
                                                  "level_random":0,"level_type":"normal","result":"win",
                                                  "time":3,"progress":67})"));
    EXPECT_FALSE(AnalyticsManager::IsLevelStarted());
    EXPECT_EQ(SocialPlatform::TutorialCompletionCount(), 0);
}

TEST_F(AnalyticsTest, EveryEventIsAlsoLogged) {
    // Captured before the level starts, because the three lines looked for are written during
    // OnLevelStart: the facade's own, the JSON of the event, and the list of its parameters.
    LogCapture capture;
    PlayLevel(2, 2, 4);
    EXPECT_TRUE(capture.Contains("LOGGER: level_start: 2 : Level 2 : 2"));
    EXPECT_TRUE(capture.Contains("\"event\":\"level_start\""));
    EXPECT_TRUE(capture.Contains("level_start: level_number = 2 : level_name = Level 2 : "));
}

TEST_F(AnalyticsTest, EndingTheFirstLevelCompletesTheTutorialEvenWhenLost) {
    // The loss of level 1 counts as completing the tutorial; the later win of level 2 must leave
    // the count at 1.
    PlayLevel(1, 1, 5);
    AnalyticsManager::OnLevelComplete("lose");
    EXPECT_EQ(SocialPlatform::TutorialCompletionCount(), 1);
    PlayLevel(2, 2, 5);
    AnalyticsManager::OnLevelComplete("win");
    EXPECT_EQ(SocialPlatform::TutorialCompletionCount(), 1);
}

TEST_F(AnalyticsTest, ProgressIsTheShareOfOpponentsKnockedOut) {
    struct Case {
        int total, remaining, expected;
    };
    // Shares are rounded up: (9 - 3) / 9 is 66.7 and gives 67, (4 - 1) / 4 gives exactly 75. With
    // no opponents at all there is nothing to divide by, and the progress is 100.
    for (Case c : {Case{9, 3, 67}, Case{9, 9, 0}, Case{9, 0, 100}, Case{0, 0, 100}, Case{4, 1, 75}}) {
        AnalyticsManager::SetTotalEnemies(c.total);
        AnalyticsManager::SetCurrentEnemies(c.remaining);
        EXPECT_EQ(AnalyticsManager::GetLevelProgress(), c.expected) << c.total << " / " << c.remaining;
    }
}

TEST_F(AnalyticsTest, AnInterruptedMatchIsReportedOnceAtTheNextStart) {
    PlayLevel(4, 9, 9);
    Frames(100);  // 2 s
    AnalyticsManager::SetCurrentEnemies(5);
    // Regaining focus must not store the running match; only losing it does, since the application
    // may be killed from then on.
    AnalyticsManager::OnApplicationFocus(true);
    EXPECT_EQ(store->GetInt(AnalyticsManager::CURRENT_LEVEL_KEY), 0) << "gaining focus stores nothing";
    AnalyticsManager::OnApplicationFocus(false);
    // The snapshot shows what was saved, not merely set. A value still waiting to be saved would
    // be lost with the process.
    EXPECT_EQ(store->SavedSnapshot().count(AnalyticsManager::CURRENT_LEVEL_KEY), 1u) << "flushed";

    Restart();  // the application was killed in the background
    AnalyticsManager::OnGameStart();
    // The first event is the level_start of the earlier run, still in the file; the second is the
    // finish made up from the store.
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "level_finish");
    // Four of nine opponents were out when focus was lost: 44.4 percent, rounded up to 45. The
    // time of 2 is the 100 frames played before that, so nothing is counted for the time in the
    // background.
    EXPECT_EQ(events[1]["params"], json::parse(R"({"level_number":4,"level_name":"Level 4","level_count":9,
                                                  "level_random":0,"level_type":"normal",
                                                  "result":"game_closed","time":2,"progress":45})"));
    // The level number is back to 0 and saved. That 0 is what keeps the next start from reporting
    // the same match again.
    EXPECT_EQ(store->SavedSnapshot().at(AnalyticsManager::CURRENT_LEVEL_KEY), MemoryKeyValueStore::Value(0));

    Restart();
    AnalyticsManager::OnGameStart();
    EXPECT_EQ(Events().size(), 2u) << "reported once only";
}

TEST_F(AnalyticsTest, LosingFocusOutsideAMatchLeavesNothingToReport) {
    // A leftover level number with no match running. Losing focus has to overwrite it with 0, or
    // the next start would report a match that was not being played.
    store->SetInt(AnalyticsManager::CURRENT_LEVEL_KEY, 3);
    AnalyticsManager::OnApplicationFocus(false);
    EXPECT_EQ(store->SavedSnapshot().at(AnalyticsManager::CURRENT_LEVEL_KEY), MemoryKeyValueStore::Value(0));
    Restart();
    AnalyticsManager::OnGameStart();
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsTest, TheLaunchSceneReportsAnInterruptedMatchBeforeMovingOn) {
    // The five values a killed run would have left behind, written by hand so that no match has to
    // be played first.
    store->SetInt(AnalyticsManager::CURRENT_LEVEL_KEY, 6);
    store->SetInt(AnalyticsManager::COUNT_KEY, 11);
    store->SetString(AnalyticsManager::NAME_KEY, "Level 6");
    store->SetInt(AnalyticsManager::TIME_KEY, 40);
    store->SetInt(AnalyticsManager::PROGRESS_KEY, 50);

    // An empty lobby scene in a content folder of its own.
    std::filesystem::create_directories(scratch / "scenes");
    WriteScratch("scenes/Lobby.json", R"({ "objects": [] })");
    Assets::SetRoot(scratch.string());
    auto changer = std::make_unique<SceneChanger>();
    changer->sceneLobby = "Lobby";
    GameObject* launch = GameObject::Create("ApplicationLoader");
    // The loader only borrows the changer, which the test owns and keeps until its end.
    launch->AddComponent<ApplicationLoader>()->sceneChanger = changer.get();
    // One frame is enough for the report, and the event is read before the scene change is
    // checked.
    Frames(1);
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["result"], "game_closed");
    EXPECT_EQ(events[0]["params"]["level_number"], 6);
    EXPECT_EQ(events[0]["params"]["time"], 40);
    LogCapture capture;
    // The lobby is active after two more frames. The launch scene must not have reported a second
    // time on the way.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Lobby");
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_EQ(Events().size(), 1u) << "the start is reported on the first frame only";
}

TEST_F(AnalyticsTest, HelperEventsCarryTheirParametersWithTheirTypes) {
    EventsServiceHelper::OnAdsStarted("rewarded", "lobby", "start", true, "none");
    EventsServiceHelper::SoftGained("coins", "level_reward", 120, 7);
    // Called last, so its single field is what CustomFieldsToString shows further down.
    EventsServiceHelper::OnSkinSet(5);
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "video_ads_started");
    // Comparing parsed JSON also checks the types: true has to be a boolean and 120 a number, as
    // quoted text would not be equal.
    EXPECT_EQ(events[0]["params"], json::parse(R"({"ad_type":"rewarded","placement":"lobby","result":"start",
                                                  "internet":true,"ad_network":"none"})"));
    EXPECT_EQ(events[1]["params"], json::parse(R"({"currency":"coins","source":"level_reward","amount":120,"count":7})"));
    EXPECT_EQ(events[2]["params"], json::parse(R"({"id":5})"));
    EXPECT_EQ(EventsServiceHelper::CustomFieldsToString(), "id = 5 : ");
    EXPECT_EQ(EventsServiceHelper::GetLevelName(3), "level_3");
}

TEST_F(AnalyticsTest, TheFacadeOnlyLogsWhatIsNotSent) {
    LogCapture capture;
    AnalyticsManager::OnGameStart();
    AnalyticsManager::OnMainMenuShow();
    AnalyticsManager::OnSkinSet(3);
    AnalyticsManager::SoftGained("task_reward", 50, 4);
    // Left without a check of its own in the log, but it must add nothing to the event file
    // either.
    AnalyticsManager::OnUpgrade(0, 2, 100, 3);
    EXPECT_TRUE(capture.Contains("LOGGER: game_start"));
    EXPECT_TRUE(capture.Contains("LOGGER: main_menu"));
    EXPECT_TRUE(capture.Contains("LOGGER: skin_set 3"));
    EXPECT_TRUE(capture.Contains("Soft gained: task_reward, 50, 4"));
    // The log has its lines while the file has none: these calls go through the facade, unlike the
    // helper calls of the test above, which do send.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(AnalyticsManager::GetUpgradeParameterName(0), "upgrade_powerups");
    // Index 1 has no parameter name and yields an empty one, while its neighbours 0 and 3 are
    // named.
    EXPECT_EQ(AnalyticsManager::GetUpgradeParameterName(1), "");
    EXPECT_EQ(AnalyticsManager::GetUpgradeParameterName(3), "upgrade_start_power");
}

TEST_F(AnalyticsTest, WithoutADataDirectoryEventsOnlyGoToTheLog) {
    // Replaces the folder chosen in SetUp before any event is written, so no file may appear in
    // scratch.
    AnalyticsManager::SetDataDirectory("");
    LogCapture capture;
    PlayLevel(3, 3, 2);
    EXPECT_TRUE(capture.Contains("\"event\":\"level_start\""));
    EXPECT_FALSE(std::filesystem::exists(scratch / AnalyticsEventFile::FILE_NAME));
}

}  // namespace
