/*
 * Checks the coins paid for time away, worked out from a stored start time, the current clock and
 * an hourly rate, and then the date helpers beneath it. The clock is nowUnixMs, which Device reads
 * through a callback, so adding to it stands for waiting. The start is stored as text under
 * "game_start_time", in seconds counted from year 1, not from 1970. Asking for the reward leaves a
 * usable start alone; collecting it restarts the count and blocks further payment until ResetRun
 * marks a new run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/EngineFixture.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "progress/DateTimeUtils.h"
#include "progress/PlayerData.h"
#include "progress/PlayerLevelups.h"
#include "progress/PlayerOfflineCoins.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Param = PlayerLevelups::PlayerParameterType;

// A profile whose offline-coins level pays `perHour`, an in-memory store and
// a hand-set UTC clock.
class OfflineCoinsTest : public EngineFixture {
protected:
    // The order matters: the store and the clock are in place, and the rates filled in, before the
    // profile loads its data.
    void SetUp() override {
        EngineFixture::SetUp();
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        // The callback reads nowUnixMs on each call, so later changes take effect at once. It
        // captures the fixture, so TearDown has to reset Device before the fixture is gone.
        Device::SetUtcClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowUnixMs)); });
        auto levelups = std::make_unique<PlayerLevelups>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty; from then
        // on Assets owns the object.
        levelupsAsset = levelups.get();
        Assets::Register("PlayerLevelups", std::move(levelups));
        auto profile = std::make_unique<PlayerData>();
        profileAsset = profile.get();
        Assets::Register("PlayerData", std::move(profile));
        SetPerHour(60);
        profileAsset->playerLevelups = Ref<PlayerLevelups>(levelupsAsset);
        profileAsset->LoadData();
        auto coins = std::make_unique<PlayerOfflineCoins>();
        offline = coins.get();
        Assets::Register("PlayerOfflineCoins", std::move(coins));
        offline->playerData = Ref<PlayerData>(profileAsset);
        // The record of a claim is static, so it would otherwise carry over from one test to the
        // next.
        PlayerOfflineCoins::ResetRun();
    }
    void TearDown() override {
        PlayerOfflineCoins::ResetRun();
        Device::Reset();
        KeyValueStore::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    void SetPerHour(int perHour) {
        // Every parameter is emptied and given one level again, so a repeated call leaves nothing
        // of the old rate. Index 2 carries the hourly rate and the others get zero.
        levelupsAsset->balance.assign(PlayerLevelups::PARAMETERS_COUNT, {});
        levelupsAsset->balance[2].levels = {{1, 0, perHour}};
        for (int i : {0, 1, 3}) levelupsAsset->balance[size_t(i)].levels = {{1, 0, 0}};
    }
    // Moves Unix time to the year 1 epoch: 1,700,000,000 + 62,135,596,800 = 63,835,596,800 seconds
    // at the starting clock.
    int64_t NowSeconds() const { return nowUnixMs / 1000 + DateTimeUtils::UNIX_EPOCH_MILLIS / 1000; }
    std::string Stored() const { return store->GetString("game_start_time", ""); }

    int64_t nowUnixMs = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
    std::shared_ptr<MemoryKeyValueStore> store;
    PlayerLevelups* levelupsAsset = nullptr;
    PlayerData* profileAsset = nullptr;
    PlayerOfflineCoins* offline = nullptr;
};

TEST_F(OfflineCoinsTest, FirstAskStartsAccrualAndPaysNothing) {
    EXPECT_EQ(offline->GetOfflineReward(), 0);
    EXPECT_EQ(Stored(), std::to_string(NowSeconds()));
    EXPECT_TRUE(store->SavedSnapshot().count("game_start_time")) << "the start is flushed";
}

// Minutes away, coins per hour, the reward: the cap at maxHours, minReward,
// and rounding half to even (10.5 -> 10, 11.5 -> 12).
TEST_F(OfflineCoinsTest, RewardFollowsTheTimeAwayAndTheRate) {
    struct Case {
        int minutes;
        int perHour;
        int reward;
    };
    // At 60 an hour, 5 minutes earn 5, which is below the minimum and pays 0, while 10 minutes
    // earn 10 and are paid. Twenty hours would earn 1200 but stop at 480, which is eight hours.
    for (const Case& c : {Case{5, 60, 0}, Case{120, 60, 120}, Case{20 * 60, 60, 480}, Case{30, 21, 10},
                          Case{30, 23, 12}, Case{10, 60, 10}}) {
        SetPerHour(c.perHour);
        const int64_t start = NowSeconds();
        store->SetString("game_start_time", std::to_string(start));
        const int64_t saved = nowUnixMs;
        nowUnixMs += int64_t(c.minutes) * 60'000;
        EXPECT_EQ(offline->GetOfflineReward(), c.reward) << c.minutes << " min at " << c.perHour << "/h";
        EXPECT_EQ(Stored(), std::to_string(start)) << "asking leaves the start alone";
        // The clock goes back so that each case starts from the same moment. No reward is
        // collected, so the run stays open for the next case.
        nowUnixMs = saved;
    }
}

TEST_F(OfflineCoinsTest, OneClaimPerRunThenAccrualRestarts) {
    store->SetString("game_start_time", std::to_string(NowSeconds()));
    nowUnixMs += 2 * 3'600'000;
    ASSERT_EQ(offline->GetOfflineReward(), 120);
    offline->OnRewardCollected();
    EXPECT_EQ(Stored(), std::to_string(NowSeconds()));
    EXPECT_EQ(offline->GetOfflineReward(), 0);
    nowUnixMs += 5 * 3'600'000;
    EXPECT_EQ(offline->GetOfflineReward(), 0) << "still the same run";
    PlayerOfflineCoins::ResetRun();  // the next start of the game
    // The five hours since the claim were counted although nothing was paid during the run: 5 * 60
    // = 300.
    EXPECT_EQ(offline->GetOfflineReward(), 300);
}

TEST_F(OfflineCoinsTest, UnusableStoredStartsAreRewrittenAndAFutureStartIsKept) {
    // "12x" shows that digits followed by other characters are refused as a whole. "0" and "-40"
    // are numbers but not usable starts, so they are replaced without the error.
    for (const char* bad : {"soon", "12x", "", "0", "-40"}) {
        store->SetString("game_start_time", bad);
        LogCapture capture;
        EXPECT_EQ(offline->GetOfflineReward(), 0) << bad;
        EXPECT_EQ(Stored(), std::to_string(NowSeconds())) << bad;
        const bool notANumber = std::string(bad) == "soon" || std::string(bad) == "12x" || std::string(bad).empty();
        EXPECT_EQ(capture.ContainsError(std::string("'") + bad + "' is not a number"), notANumber) << bad;
    }
    // A start one hour ahead, as after the clock was set back, pays nothing and is not overwritten
    // with the current time.
    const std::string future = std::to_string(NowSeconds() + 3600);
    store->SetString("game_start_time", future);
    EXPECT_EQ(offline->GetOfflineReward(), 0);
    EXPECT_EQ(Stored(), future);
}

TEST_F(OfflineCoinsTest, ClockAndCalendar) {
    // 23:59:59.000 UTC: one second to midnight.
    const auto late = DateTimeUtils::MakeUTC(2024, 2, 29, 23, 59, 59);
    ASSERT_TRUE(late);
    // Ticks become milliseconds since year 1, and taking off the epoch offset gives the Unix time
    // the fake clock needs.
    nowUnixMs = late->ticks / DateTimeUtils::TICKS_IN_MILLIS - DateTimeUtils::UNIX_EPOCH_MILLIS;
    EXPECT_EQ(DateTimeUtils::TimeTillNextDayUTC(), 1000);
    EXPECT_EQ(DateTimeUtils::ToYYYYMMDD_HHMMSS(*late), "2024-02-29 23:59:59");
    EXPECT_EQ(DateTimeUtils::ToYYYYMMDD(DateTimeUtils::DayToDateUTC(DateTimeUtils::GetNowDayFrom0001YearUTC())),
              "2024-02-29");
    // Days count from zero at 0001-01-01, which makes the first day of 1970 number 719162.
    EXPECT_EQ(DateTimeUtils::GetDayFrom0001YearUTC(*DateTimeUtils::MakeUTC(1970, 1, 1, 0, 0, 0)), 719162);
    EXPECT_EQ(DateTimeUtils::FromYYYMMDD_hhmmss("2024-02-29 23:59:59"), late);
    EXPECT_EQ(DateTimeUtils::FromYYYYMMDD_UTC("0001-01-01")->ticks, 0);
    // In turn: a leap day in a common year, month 13, a one-digit month, slashes, a leading space
    // and a trailing character. Parsing is strict and gives an empty result instead of adjusting
    // the date.
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-01", "2024/01/01", " 2024-01-01", "2024-01-01x"})
        EXPECT_FALSE(DateTimeUtils::FromYYYMMDD(bad)) << bad;
    EXPECT_FALSE(DateTimeUtils::FromYYYMMDD_hhmmss("2024-01-01 24:00:00"));
}

}  // namespace
