#include <gtest/gtest.h>

#include <algorithm>

#include "MatchFixture.h"
#include "platform/core/Log.h"

using namespace Pellmoor::Splashfin;
using Pellmoor::Platform::GameObject;
using Pellmoor::Platform::LogCapture;

using DeathMatchControllerTest = MatchFixture;

TEST_F(DeathMatchControllerTest, RegisteringGivesDenseIdsAndNamesAndTheStartRenamesThePlayer) {
    auto a = SpawnWithPowers({1, 1, 1});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i]->GetAgentId(), i);
    EXPECT_EQ(a[0]->GetAgentName(), "Player");
    for (int i = 1; i < 3; ++i) {
        const auto& pool = nicks->nicks;
        EXPECT_NE(std::find(pool.begin(), pool.end(), a[i]->GetAgentName()), pool.end()) << a[i]->GetAgentName();
    }
    // The statistics rows are made before the start, with the name "Player".
    StartMatch();
    EXPECT_EQ(a[0]->GetAgentName(), "Robin");
    EXPECT_EQ(stats->GetBattleStats().at(0).name, "Player");
    EXPECT_EQ(ui->GetAgents().size(), 3u);
}

// Five agents; bot 1 is stronger than the player and they touch: the match
// ends at once with the player last, the other bots unplaced.
TEST_F(DeathMatchControllerTest, FiveAgentsThePlayerDiesFirst) {
    auto a = SpawnWithPowers({1, 5, 1, 1, 1});
    StartMatch();
    Touch(a[0], a[1]);
    Touch(a[1], a[0]);  // the same pair from the other side
    Frames(1);

    EXPECT_FALSE(Registered(0));
    EXPECT_EQ(registry->GetAgentsCount(), 4);
    EXPECT_EQ(PlaceOf(0), 5);
    for (int id = 1; id < 5; ++id) EXPECT_EQ(PlaceOf(id), 0) << id;
    EXPECT_EQ(stats->GetBattleStats().at(1).kills, 1);
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_FALSE(driver->PlayerWon());
    EXPECT_EQ(unitKillProbe.raises, 1);
    EXPECT_FALSE(unitKillProbe.lastBool);
    EXPECT_EQ(lastKillProbe.raises, 0);
    EXPECT_EQ(ui->kills, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(DeathMatchControllerTest, ThePlayersLastKillGoesToTheFinisherAndRemovesNobody) {
    auto a = SpawnWithPowers({3, 2});
    StartMatch();
    Touch(a[1], a[0]);
    Frames(1);

    EXPECT_EQ(lastKillProbe.raises, 1);
    EXPECT_EQ(lastKillProbe.lastInt, 1);
    EXPECT_TRUE(Registered(0));
    EXPECT_TRUE(Registered(1));
    EXPECT_EQ(PlaceOf(0), 0);
    EXPECT_EQ(PlaceOf(1), 0);
    EXPECT_EQ(unitKillProbe.raises, 0);
    // The driver stopped the match and waits for the finisher.
    EXPECT_TRUE(driver->IsGameEnded());
    EXPECT_FALSE(driver->IsLevelEnded());
    driver->OnLastKillFinish();
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_TRUE(driver->PlayerWon());
}

TEST_F(DeathMatchControllerTest, TheLastBotKillingThePlayerIsAnOrdinaryKill) {
    auto a = SpawnWithPowers({2, 3});
    StartMatch();
    Touch(a[0], a[1]);
    Frames(1);

    EXPECT_EQ(lastKillProbe.raises, 0);
    EXPECT_FALSE(Registered(0));
    EXPECT_EQ(PlaceOf(0), 2);
    EXPECT_EQ(PlaceOf(1), 1);  // the last survivor
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_FALSE(driver->PlayerWon());
}

// Once the hand-over to the finisher happened, nothing else queued in that
// step is resolved: no later pair can knock the player out.
TEST_F(DeathMatchControllerTest, NothingIsResolvedAfterTheHandOverInTheSameStep) {
    SpawnWithPowers({5, 5});
    StartMatch();
    registry->OnHeadCollision(0, 1);
    registry->OnHeadCollision(1, 0);
    registry->UpdateCollisions();

    EXPECT_EQ(lastKillProbe.raises, 1);
    EXPECT_TRUE(Registered(0));
    EXPECT_TRUE(Registered(1));
    EXPECT_EQ(ui->kills.size(), 1u);
    EXPECT_TRUE(registry->GetQueuedCollisions().empty());
}

// With three agents, the player's two kills of one step: the first is
// ordinary, the one that finds two agents left goes to the finisher.
TEST_F(DeathMatchControllerTest, TheHandOverIsThePairThatFindsTwoAgentsLeft) {
    SpawnWithPowers({9, 1, 1});
    StartMatch();
    registry->OnHeadCollision(0, 1);
    registry->OnHeadCollision(0, 2);
    registry->UpdateCollisions();

    EXPECT_FALSE(Registered(1));
    EXPECT_EQ(PlaceOf(1), 3);
    EXPECT_TRUE(Registered(2));
    EXPECT_EQ(lastKillProbe.raises, 1);
    EXPECT_EQ(lastKillProbe.lastInt, 2);
    EXPECT_EQ(unitKillProbe.raises, 1);
    EXPECT_TRUE(unitKillProbe.lastBool);
}

TEST_F(DeathMatchControllerTest, TwoBotsLeftOneKillsTheOtherAndTheMatchGoesOn) {
    auto a = SpawnWithPowers({1, 4, 2});
    StartMatch();
    Touch(a[2], a[1]);
    Frames(1);

    EXPECT_FALSE(Registered(2));
    EXPECT_EQ(PlaceOf(2), 3);
    EXPECT_EQ(registry->GetAgentsCount(), 2);
    EXPECT_FALSE(driver->IsGameEnded());
    EXPECT_EQ(unitKillProbe.raises, 0);  // no kill involving the player
    EXPECT_EQ(lastKillProbe.raises, 0);
}

// Equal power: the smaller id wins, whichever agent reported the touch, and
// the two reports make one kill.
TEST_F(DeathMatchControllerTest, EqualPowerTheLowerIdWins) {
    struct Case {
        int first, second;  // agents by index; `first` moves first
    };
    for (Case c : {Case{1, 2}, Case{2, 1}, Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.first << " hits " << c.second);
        registry->OnAwake();
        stats->OnAwake();
        agents.clear();
        auto a = SpawnWithPowers({5, 5, 5});
        registry->OnAllAgentsCreated();
        Touch(a[c.first], a[c.second]);
        Touch(a[c.second], a[c.first]);
        const int winner = std::min(c.first, c.second), loser = std::max(c.first, c.second);
        ASSERT_EQ(registry->GetQueuedCollisions(), (std::vector<std::pair<int, int>>{{winner, loser}}));
        ui->kills.clear();
        registry->UpdateCollisions();
        EXPECT_EQ(ui->kills.size(), 1u);
        EXPECT_FALSE(Registered(loser));
        EXPECT_TRUE(Registered(winner));
    }
}

TEST_F(DeathMatchControllerTest, APairWhoseLoserAlreadyLeftIsSkippedAndTheDisplayIsNotTold) {
    SpawnWithPowers({1, 6, 2, 6});
    StartMatch();
    registry->OnHeadCollision(1, 2);
    registry->OnHeadCollision(3, 2);
    registry->UpdateCollisions();

    EXPECT_EQ(ui->kills, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(stats->GetBattleStats().at(1).kills, 1);
    EXPECT_EQ(stats->GetBattleStats().at(3).kills, 0);
    EXPECT_EQ(PlaceOf(2), 4);
}

TEST_F(DeathMatchControllerTest, TouchesThatAreNotBetweenTwoAgentsAreIgnored) {
    auto a = SpawnWithPowers({1, 3});
    StartMatch();
    Pellmoor::Platform::ControllerColliderHit hit;
    GameObject* wall = GameObject::Create("Wall");
    hit.gameObject = wall;
    a[1]->OnControllerColliderHit(hit);
    // Carries the agents' tag but is no agent.
    GameObject* decoy = GameObject::Create("Decoy");
    decoy->SetTag("Agent");
    hit.gameObject = decoy;
    a[1]->OnControllerColliderHit(hit);
    hit.gameObject = nullptr;
    a[1]->OnControllerColliderHit(hit);
    EXPECT_TRUE(registry->GetQueuedCollisions().empty());
}

TEST_F(DeathMatchControllerTest, ALoserLeavesEveryList) {
    auto a = SpawnWithPowers({1, 2, 1});
    StartMatch();
    Touch(a[1], a[2]);
    Frames(1);
    EXPECT_TRUE(a[2]->HasLost());
    EXPECT_EQ(ui->GetAgents().count(2), 0u);
    EXPECT_EQ(ui->GetAgents().size(), 2u);
    EXPECT_FALSE(Registered(2));
    // A touch from the knocked-out agent is dropped when resolved.
    registry->OnHeadCollision(2, 0);
    ui->kills.clear();
    registry->UpdateCollisions();
    EXPECT_TRUE(ui->kills.empty());
    EXPECT_TRUE(Registered(0));
}

TEST_F(DeathMatchControllerTest, MissingSharedPartsAreLoggedNotFatal) {
    LogCapture capture;
    registry->uiController = nullptr;
    registry->nicksCollection = nullptr;
    auto a = SpawnWithPowers({1, 2});
    EXPECT_EQ(a[1]->GetAgentName(), NicksCollection::kFallbackNick);
    registry->OnAllAgentsCreated();
    driver->OnLevelStart();
    Touch(a[0], a[1]);
    Frames(1);
    EXPECT_TRUE(capture.ContainsError("no display controller"));
    EXPECT_FALSE(Registered(0));
    EXPECT_TRUE(driver->IsLevelEnded());
}
