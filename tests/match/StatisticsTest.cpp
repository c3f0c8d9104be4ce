/*
 * Checks how a match is scored: finishing places, the countdown and the ranks given to bots. The
 * place and rank tests spawn agents through the shared match fixture and call the statistics or
 * the rank generator directly, so no match is played out. The timer tests need only the engine and
 * advance their countdown by hand, frame by frame. A place of 0 means that the agent has not been
 * placed yet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "match/DeathMatchRanksGenerator.h"
#include "match/DeathMatchTimer.h"
#include "MatchFixture.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "progress/PlayerRanking.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class StatisticsFixture : public MatchFixture {
protected:
    // Rows for `powers.size()` agents with those powers (0 = the player).
    void Rows(const std::vector<int>& powers) {
        // Spawning comes first because the two steps below work on the agents it creates.
        SpawnWithPowers(powers);
        registry->OnAllAgentsCreated();
        for (Agent* a : agents) stats->OnPowerChange(a);
    }
};

// -- Places --------------------------------------------------------------------

TEST_F(StatisticsFixture, KnockOutsArePlacedFromTheBottomAndOnlyOnce) {
    Rows({5, 5, 5, 5, 5});
    stats->OnLose(agents[3]);
    stats->OnLose(agents[1]);
    // A repeated knock-out must not use up a place: if it did, agent 0 would come 2nd instead of
    // 3rd.
    stats->OnLose(agents[3]);  // already placed
    stats->OnLose(agents[0]);
    EXPECT_EQ(PlaceOf(3), 5);
    EXPECT_EQ(PlaceOf(1), 4);
    EXPECT_EQ(PlaceOf(0), 3);
    EXPECT_EQ(PlaceOf(2), 0);
    EXPECT_EQ(PlaceOf(4), 0);
}

TEST_F(StatisticsFixture, TimerEndRanksSurvivorsByPower) {
    Rows({30, 7, 12, 30, 8});
    stats->OnLose(agents[1]);
    stats->OnGameEndByTimer();
    EXPECT_EQ(PlaceOf(1), 5);
    // Agents 0 and 3 tie at 30, so either may come first. The set also proves that their places
    // differ, since two equal places would collapse into one element.
    const std::set<int> top{PlaceOf(0), PlaceOf(3)};
    EXPECT_EQ(top, (std::set<int>{1, 2}));
    EXPECT_EQ(PlaceOf(2), 3);
    EXPECT_EQ(PlaceOf(4), 4);
}

TEST_F(StatisticsFixture, LastAliveGetsFirstPlaceOnlyWhenAlone) {
    Rows({3, 3, 3});
    stats->OnLose(agents[1]);
    // Agents 0 and 2 are both still in, so this call must place nobody.
    stats->OnLastAlive();
    EXPECT_EQ(PlaceOf(0), 0);
    stats->OnLose(agents[2]);
    stats->OnLastAlive();
    EXPECT_EQ(PlaceOf(0), 1);
}

// -- Match timer ---------------------------------------------------------------

class TimerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timer.matchTime = 0.31f;
        timer.onTimerEnd.AddListener([this] { ++ends; });
    }
    // Scene wiring: the countdown ticks every frame.
    void Tick(int frames) {
        // The timer is a plain member, so each engine frame is followed by an explicit update.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            timer.OnUpdate();
        }
    }
    DeathMatchTimer timer;
    int ends = 0;
};

TEST_F(TimerFixture, ANonsenseMatchTimeIsRefusedWithTheFileAndField) {
    struct Case {
        const char* value;
        bool accepted;
    };
    for (const Case& c : {Case{"-5", false}, Case{"1e30", false}, Case{"0", false}, Case{"90", true}}) {
        SCOPED_TRACE(c.value);
        DeathMatchTimer loaded;
        // A new capture and a new timer per case keep an earlier error or value from satisfying a
        // later check.
        LogCapture log;
        const bool clean = ContentLoader::LoadAssetFields(
            &loaded, std::string(R"({ "type": "DeathMatchTimer", "matchTime": )") + c.value + " }", "DeathMatchTimer.json");
        EXPECT_EQ(clean, c.accepted);
        EXPECT_FLOAT_EQ(loaded.matchTime, c.accepted ? 90.0f : 120.0f) << "a refused value keeps the default";
        if (!c.accepted) {
            EXPECT_TRUE(log.ContainsError("DeathMatchTimer.json: matchTime: out of range"));
        }
    }
}

TEST_F(TimerFixture, EndFiresOnceOnReachingZeroAndNeverBelow) {
    timer.StartTimer();
    int frames = 0;
    // The cap of 100 frames ends the loop even if the countdown never stops.
    while (timer.IsRunning() && frames < 100) {
        EXPECT_EQ(ends, 0);
        Tick(1);
        ++frames;
        EXPECT_GE(timer.GetCurrentTime(), 0.0f);
    }
    // Fourteen equal ticks must fall short of 0.31, which holds for frame steps below about 0.022
    // s.
    EXPECT_GE(frames, 15);
    EXPECT_EQ(ends, 1);
    Tick(10);
    EXPECT_EQ(timer.GetCurrentTime(), 0.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimerFixture, StoppedOrIdleCountdownNeverFiresTheEnd) {
    Tick(5);  // never started
    timer.StartTimer();
    Tick(3);
    timer.StopTimer();  // level end or last kill
    Tick(20);
    timer.StartTimer();
    timer.OnAwake();  // a fresh arena scene
    // Twenty ticks cover 0.31 s at steps of 0.0155 s or more, so a countdown that survived OnAwake
    // would show up in `ends`.
    Tick(20);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(timer.IsRunning());
}

// -- Ranks ---------------------------------------------------------------------

TEST_F(StatisticsFixture, BotRanksAreDrawnNearThePlayersAndClamped) {
    auto* ranking = Make<PlayerRanking>("PlayerRanking");
    ranking->ranks.resize(12);  // ranks 0 … 11
    for (auto& r : ranking->ranks) r.exp = 10;
    // At 10 per rank, 105 pays for ten full ranks with 5 left over.
    profile->CurrentEXP = 105;  // rank 10
    auto* generator = Make<DeathMatchRanksGenerator>("DeathMatchRanksGenerator");
    generator->playerData = profile;
    generator->playerRanking = ranking;
    generator->dmController = registry;
    SpawnWithPowers({1, 1, 1, 1, 1, 1, 1, 1});
    std::set<int> seen;
    // Seven bots over 40 rounds give 280 draws, enough to make both ends of the range very likely
    // to appear.
    for (int round = 0; round < 40; ++round) {
        generator->GenerateRanksForBots();
        EXPECT_EQ(agents[0]->GetAgentRank(), 10);
        for (size_t i = 1; i < agents.size(); ++i) seen.insert(agents[i]->GetAgentRank());
    }
    EXPECT_EQ(*seen.begin(), 6);
    EXPECT_EQ(*seen.rbegin(), 11);  // 12 and 13 are clamped to the table
}

TEST_F(StatisticsFixture, EmptyRankAndNameTablesAreGuarded) {
    auto* ranking = Make<PlayerRanking>("PlayerRanking");
    auto* generator = Make<DeathMatchRanksGenerator>("DeathMatchRanksGenerator");
    generator->playerData = profile;
    generator->playerRanking = ranking;
    generator->dmController = registry;
    SpawnWithPowers({1, 1, 1});
    generator->GenerateRanksForBots();
    // With no ranks in the table there is no last index to clamp to, so everyone, the player
    // included, gets 0.
    for (Agent* a : agents) EXPECT_EQ(a->GetAgentRank(), 0);

    nicks->nicks.clear();
    LogCapture capture;
    // An empty list must still yield a usable nick, along with the logged error.
    EXPECT_FALSE(nicks->GetRandomNick().empty());
    EXPECT_TRUE(capture.ContainsError("has no nicks"));
}

}  // namespace
