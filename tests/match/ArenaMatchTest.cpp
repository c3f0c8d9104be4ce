#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "world/UnitDeathEffect.h"
#include "ArenaSceneFixture.h"
#include "match/DMScaleByPower.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/GameLevelMono.h"
#include "match/GridSpawner.h"
#include "match/JoystickGameStarter.h"
#include "match/MatchSetupReport.h"
#include "match/UnitMagnetController.h"
#include "platform/core/Log.h"
#include "progress/UnitMaterialData.h"
#include "ui/DeathMatchUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// Matches in the shipped arena, steered through the ducks' InputControls.
// The bots' brains stay off (activateBots), so only the test moves the
// ducks; the player keeps alwaysMove off as well once the match runs.
class ArenaMatchTest : public ArenaSceneFixture {
protected:
    // Toys near a spot are carried to a far corner, so a duck passing there
    // picks nothing up by chance.
    void SweepToysAway(float x, float z, float radius) {
        auto sweep = [&](const ToysController::ToyList& list) {
            for (const auto& t : list) {
                if (!t) continue;
                const Vector3 p = t->position();
                if ((p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) <= radius * radius) PlaceToy(t.get(), {-17, 0, 17});
            }
        };
        sweep(toys->GetIdleToys());
        for (const auto& c : toys->GetCollectors()) sweep(c.ownedOrbs);
    }

    void SetPower(Agent* agent, int power) { agent->ChangePower(power - agent->GetPower()); }

    InputControls* Steering(Agent* agent) { return agent->GetAgentId() == 0 ? playerInput : InputOf(agent); }

    // `mover` swims into `other` from its left, on a clear stretch of water
    // near (x, z); runs until someone leaves the match (at most two seconds).
    void RunInto(Agent* mover, Agent* other, float x = 1.0f, float z = 1.0f) {
        SweepToysAway(x, z, 6.0f);
        Place(other, x + 1.5f, z);
        Place(mover, x - 1.5f, z);
        Steering(mover)->SetAxis(1.0f, 0.0f);
        const int before = registry->GetAgentsCount();
        for (int i = 0; i < 100 && registry->GetAgentsCount() == before && !driver->IsGameEnded(); ++i) Frames(1);
        Steering(mover)->SetAxis(0.0f, 0.0f);
    }
};

TEST_F(ArenaMatchTest, TheStoredLevelNumberChoosesTheLevelItsAgentsAndItsToys) {
    struct Case {
        int stored;
        const char* level;
        int agents;
    };
    const Case cases[] = {{1, "DMLevel_01", 3}, {0, "DMLevel_01", 3}, {-4, "DMLevel_01", 3},
                          {3, "DMLevel_03", 3}, {10, "DMLevel_01", 5}, {31, "DMLevel_03", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        BuildLevel(c.stored);
        GameLevelMono* level = driver->GetGameLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->gameObject()->name(), c.level);
        EXPECT_EQ(level->transform()->parent(), scene->Find("GameLevelRoot")->transform());
        EXPECT_EQ(registry->GetAgentsCount(), c.agents);
        ASSERT_NE(driver->GetPlayer(), nullptr);
        EXPECT_EQ(driver->GetPlayer(), AgentOf(0)->gameObject());

        // Every toy of the grid is dealt; the set-up report says the same.
        const int made = level->GetToysSpawner()->transform()->childCount();
        EXPECT_GT(made, 300);
        size_t dealt = 0;
        for (int id = 0; id < c.agents; ++id) dealt += OwnedBy(id).size();
        EXPECT_EQ(dealt, static_cast<size_t>(made));

        EXPECT_TRUE(toys->GetIdleToys().empty());
        const std::vector<std::string> report = MatchSetupReport::Describe(level->gameObject()->name(), registry, toys);
        ASSERT_EQ(report.size(), static_cast<size_t>(c.agents + 2));
        EXPECT_EQ(report.front(), std::string("level ") + c.level);
        EXPECT_EQ(report.back(), "grey toys 0");
        EXPECT_EQ(report[1].rfind("agent 0 name=Player colour=", 0), 0u) << report[1];
    }
}

// Every arena builds from the shipped content without a single error, and
// its match starts and runs a while the same way.
TEST_F(ArenaMatchTest, EveryArenaBuildsAndRunsWithoutErrors) {
    for (int level : {1, 2, 3, 30}) {
        SCOPED_TRACE(level);
        LogCapture capture;
        LoadArena(level);
        Frames(10);
        StartByJoystick();
        Frames(100);
        EXPECT_EQ(capture.ErrorCount(), 0u);
        for (const Log::Entry& e : capture.Entries())
            if (e.level == Log::Level::Error) ADD_FAILURE() << e.text;
    }
}

// Five agents: ids 0 … 4 at zones 0 … 4, turned half round, the player in
// its stored colour and everybody in a colour of their own.
TEST_F(ArenaMatchTest, FiveAgentsStartAtTheirZonesInDistinctColours) {
    store->SetInt("torso_material", 3);
    BuildLevel(10);
    ASSERT_EQ(registry->GetAgentsCount(), 5);
    DeathMatchUnitsSpawner* spawner = driver->GetGameLevel()->GetAgentsSpawner();
    std::set<int> colours;
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        Agent* agent = AgentOf(id);
        ASSERT_NE(agent, nullptr);
        const Vector3 zone = spawner->transform()->position() + spawner->settings.GetSpawnZoneByIndex(id).position;
        EXPECT_NEAR(agent->transform()->position().x, zone.x, 1e-4f);
        EXPECT_NEAR(agent->transform()->position().z, zone.z, 1e-4f);
        EXPECT_NEAR(agent->transform()->eulerAngles().y, 180.0f, 1e-3f);
        EXPECT_EQ(agent->brain.get() != nullptr, id != 0);
        const UnitMaterialData* colour = agent->GetAgentMaterial()->GetMaterialData();
        ASSERT_NE(colour, nullptr);
        if (id == 0) {
            EXPECT_EQ(colour->GetColorId(), 3);
        }
        colours.insert(colour->GetColorId());
    }
    EXPECT_EQ(colours.size(), 5u);
}

TEST_F(ArenaMatchTest, AStoredColourOutsideTheCatalogueIsColourZero) {
    store->SetInt("torso_material", 99);
    LogCapture capture;
    BuildLevel(1);
    EXPECT_EQ(AgentOf(0)->GetAgentMaterial()->GetMaterialData()->GetColorId(), 0);
    EXPECT_TRUE(capture.ContainsError("outside the colour catalogue"));
}

// The joystick in the lobby opens the gameplay screen, which starts the match
// once; more input, or the screen shown again, starts nothing.
TEST_F(ArenaMatchTest, TheFirstJoystickInputStartsTheMatchOnce) {
    BuildLevel(1);
    EXPECT_FALSE(driver->IsGameStarted());
    EXPECT_TRUE(scene->Find("UI/Lobby")->activeSelf());
    EXPECT_FALSE(scene->Find("UI/Gameplay")->activeSelf());
    Frames(20);
    EXPECT_FALSE(driver->IsGameStarted());

    StartByJoystick();
    EXPECT_TRUE(driver->IsGameStarted());
    EXPECT_FALSE(scene->Find("UI/Lobby")->activeSelf());
    EXPECT_TRUE(scene->Find("UI/Gameplay")->activeSelf());
    EXPECT_EQ(store->GetInt("current_lvl", 0), 1);
    EXPECT_FALSE(scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->enabled());
    // The start boosters: the player swims faster for a while.
    EXPECT_GT(BodyOf(AgentOf(0))->GetSpeedBonus(), 0.0f);

    playerInput->SetAxis(1, 0);
    Frames(5);
    driver->OnLevelStart();
    scene->Find("UI/Gameplay")->GetComponent<DeathMatchUI>()->Show();
    EXPECT_EQ(store->GetInt("current_lvl", 0), 1);
}

// The player swims over its own toys and grows a step at 10 and at 20; a
// bot's toy on the way stays where it is.
TEST_F(ArenaMatchTest, SwimmingOverItsOwnToysGrowsThePlayerInSteps) {
    StartStillMatch(1);
    Agent* player = AgentOf(0);
    auto* growth = player->GetComponent<DMScaleByPower>();
    Transform* model = player->transform()->Find("Model");
    SweepToysAway(0, 0, 14);
    Place(player, -12, 1);
    std::vector<Transform*> own = OwnedBy(0);
    std::vector<Transform*> theirs = OwnedBy(1);
    ASSERT_GE(own.size(), 20u);
    for (int i = 0; i < 8; ++i) PlaceToy(own[static_cast<size_t>(i)], {-10.0f + i, 0, 1});  // power 1 + 8
    PlaceToy(theirs[0], {0.5f, 0, 1});

    playerInput->SetAxis(1, 0);
    while (player->transform()->position().x < -1.5f) Frames(1);
    EXPECT_EQ(player->GetPower(), 9);
    EXPECT_EQ(growth->GetSteppedPower(), -1);  // no step before 10
    EXPECT_NEAR(model->localScale().x, 1.0f, 1e-5f);

    PlaceToy(own[9], {-1, 0, 1});
    Frames(20);
    EXPECT_EQ(player->GetPower(), 10);
    EXPECT_EQ(growth->GetSteppedPower(), 10);
    EXPECT_TRUE(theirs[0]->gameObject()->activeSelf());  // not the player's to take
    Frames(20);
    EXPECT_GT(model->localScale().x, 1.05f);

    const float ahead = player->transform()->position().x + 2.0f;
    for (int i = 10; i < 20; ++i) PlaceToy(own[static_cast<size_t>(i)], {ahead + (i - 10) * 0.5f, 0, 1});
    while (player->transform()->position().x < ahead + 6.0f) Frames(1);
    playerInput->SetAxis(0, 0);
    EXPECT_EQ(player->GetPower(), 20);
    EXPECT_EQ(growth->GetSteppedPower(), 20);
}

// Three agents. Bot 2 (power 1) swims into bot 1 (power 4) and is out: its
// toys all go to the two survivors, none turns grey, and the match goes on.
TEST_F(ArenaMatchTest, OneBotKnocksAnotherOutAndTheLosersToysAreDealtAgain) {
    StartStillMatch(1);
    AgentOf(0)->magnetController->Kill();  // the idle player pulls none of its toys in meanwhile
    Agent* strong = AgentOf(1);
    Agent* weak = AgentOf(2);
    SetPower(strong, 4);
    const size_t theirToys = OwnedBy(2).size();
    const size_t before = OwnedBy(0).size() + OwnedBy(1).size();
    ASSERT_GT(theirToys, 0u);

    RunInto(weak, strong);
    EXPECT_EQ(registry->GetAgentsCount(), 2);
    EXPECT_EQ(registry->GetAgent(2), nullptr);
    EXPECT_TRUE(weak->HasLost());
    EXPECT_EQ(PlaceOf(2), 3);
    EXPECT_EQ(stats->GetBattleStats().at(1).kills, 1);
    EXPECT_EQ(toys->GetOwnedOrbs(2), nullptr);
    EXPECT_EQ(OwnedBy(0).size() + OwnedBy(1).size(), before + theirToys);
    // The only grey toys are the ones the loser's pieces dropped.
    const auto* death = weak->GetComponent<UnitDeathEffect>();
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(toys->GetIdleToys().size(), death->GetBodies().size());
    EXPECT_FALSE(driver->IsGameEnded());
    EXPECT_FALSE(driver->IsLevelEnded());
}

// Equal power: the smaller id wins, whoever swims into whom.
TEST_F(ArenaMatchTest, OnEqualPowerTheSmallerIdWins) {
    StartStillMatch(1);
    RunInto(AgentOf(1), AgentOf(2));  // bot 1 swims into bot 2
    EXPECT_EQ(registry->GetAgent(2), nullptr);
    EXPECT_NE(registry->GetAgent(1), nullptr);

    BuildLevel(1);
    driver->activateBots = false;
    StartByJoystick();
    BodyOf(AgentOf(0))->SetAlwaysMove(false);
    RunInto(AgentOf(2), AgentOf(1));  // bot 2 swims into bot 1
    EXPECT_EQ(registry->GetAgent(2), nullptr);
    EXPECT_NE(registry->GetAgent(1), nullptr);
}

// Five agents; the player swims into a stronger bot first: the match ends at
// once, the player last, every bot unplaced.
TEST_F(ArenaMatchTest, FiveAgentsAndThePlayerIsKnockedOutFirst) {
    StartStillMatch(10);
    ASSERT_EQ(registry->GetAgentsCount(), 5);
    SetPower(AgentOf(1), 5);
    RunInto(AgentOf(0), AgentOf(1));
    EXPECT_EQ(registry->GetAgent(0), nullptr);
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_FALSE(driver->PlayerWon());
    EXPECT_EQ(gameEndRaises.raises, 1);
    EXPECT_EQ(PlaceOf(0), 5);
    for (int id = 1; id < 5; ++id) EXPECT_EQ(PlaceOf(id), 0) << id;
}

// The player and the last bot; the bot is stronger: an ordinary kill, the bot
// takes place 1 and the match is lost.
TEST_F(ArenaMatchTest, ThePlayerAndTheLastBotTheBotWins) {
    StartStillMatch(1);
    SetPower(AgentOf(1), 3);
    RunInto(AgentOf(2), AgentOf(1));
    ASSERT_EQ(registry->GetAgentsCount(), 2);
    RunInto(AgentOf(0), AgentOf(1), 1.0f, -5.0f);
    EXPECT_EQ(registry->GetAgent(0), nullptr);
    EXPECT_EQ(PlaceOf(1), 1);
    EXPECT_EQ(PlaceOf(0), 2);
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_FALSE(driver->PlayerWon());
    EXPECT_EQ(gameEndRaises.raises, 1);
}

// The player and the last bot; the player is stronger: nobody is removed,
// the finishing scene runs with both ducks frozen, and the level then ends
// as a win, once, with neither duck placed.
TEST_F(ArenaMatchTest, ThePlayerAndTheLastBotThePlayerWinsThroughTheFinisher) {
    StartStillMatch(1);
    SetPower(AgentOf(1), 3);
    RunInto(AgentOf(2), AgentOf(1));
    ASSERT_EQ(registry->GetAgentsCount(), 2);
    BodyOf(AgentOf(1))->SetAlwaysMove(true);
    SetPower(AgentOf(0), 6);
    RunInto(AgentOf(0), AgentOf(1), 1.0f, -5.0f);

    EXPECT_TRUE(driver->IsGameEnded());
    EXPECT_FALSE(driver->IsLevelEnded());
    EXPECT_EQ(registry->GetAgentsCount(), 2);
    EXPECT_FALSE(BodyOf(AgentOf(0))->HasInputControls());
    EXPECT_FALSE(BodyOf(AgentOf(1))->alwaysMove);  // the bots were stopped
    const Vector3 botAt = AgentOf(1)->transform()->position();

    Frames(300);  // the finisher runs in slow motion
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_TRUE(driver->PlayerWon());
    EXPECT_EQ(gameEndRaises.raises, 1);
    EXPECT_EQ(PlaceOf(0), 0);
    EXPECT_EQ(PlaceOf(1), 0);
    EXPECT_EQ(stats->GetBattleStats().at(0).kills, 1);
    EXPECT_EQ(registry->GetAgentsCount(), 2);
    EXPECT_EQ(AgentOf(1)->transform()->position(), botAt);
}

// The match timer: at zero, while the match runs, the survivors are placed
// by power, the time-out shows and the level ends as a win — once.
TEST_F(ArenaMatchTest, TheMatchTimerEndsARunningMatchOnce) {
    LoadArena(10);
    timer->matchTime = 1.0f;
    driver->activateBots = false;
    Frames(40);  // the timer does not run in the lobby
    EXPECT_FALSE(driver->IsLevelEnded());
    StartByJoystick();
    BodyOf(AgentOf(0))->SetAlwaysMove(false);
    // Well clear of what the idle bots pick up around their spawn points in
    // the meantime (a few toys, depending on how the draw dealt them).
    SetPower(AgentOf(3), 20);
    SetPower(AgentOf(0), 12);
    Frames(60);

    EXPECT_TRUE(driver->IsGameEnded());
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_TRUE(driver->PlayerWon());
    EXPECT_EQ(gameEndRaises.raises, 1);
    EXPECT_TRUE(scene->Find("UI/Gameplay/TimeOut")->activeSelf());
    EXPECT_EQ(PlaceOf(3), 1);
    EXPECT_EQ(PlaceOf(0), 2);
    // Nothing is resolved any more: a touch now is no kill.
    RunInto(AgentOf(2), AgentOf(3));
    EXPECT_EQ(registry->GetAgentsCount(), 5);
    Frames(200);
    EXPECT_EQ(gameEndRaises.raises, 1);
}

// The timer running out during the finisher, or during the delay after the
// player was knocked out, ends nothing a second time.
TEST_F(ArenaMatchTest, TheMatchTimerCannotEndTheLevelASecondTime) {
    struct Case {
        const char* name;
        bool playerWins;
    };
    for (const Case c : {Case{"during the finisher", true}, Case{"during the end delay", false}}) {
        SCOPED_TRACE(c.name);
        gameEndRaises.raises = 0;
        StartStillMatch(1);
        timer->matchTime = 120.0f;
        timer->StartTimer();
        RunInto(AgentOf(1), AgentOf(2));  // one bot out: the player and bot 1 are left
        SetPower(AgentOf(0), c.playerWins ? 5 : 1);
        SetPower(AgentOf(1), c.playerWins ? 1 : 5);
        RunInto(AgentOf(0), AgentOf(1), 1.0f, -5.0f);
        ASSERT_TRUE(driver->IsGameEnded());
        timer->matchTime = 0.1f;  // let it run out now
        timer->StartTimer();
        Frames(200);
        EXPECT_EQ(gameEndRaises.raises, 1);
        EXPECT_EQ(driver->PlayerWon(), c.playerWins);
        EXPECT_FALSE(scene->Find("UI/Gameplay/TimeOut")->activeSelf());
        EXPECT_EQ(PlaceOf(1), c.playerWins ? 0 : 1);
    }
}

// The end: the channel is raised, the input is zeroed and the joystick
// hidden, the match duration is logged; after two seconds the results are
// asked for (the gameplay screen goes), half a second later the arena is
// hidden.
TEST_F(ArenaMatchTest, TheLevelEndRunsItsSequenceWithItsDelays) {
    StartStillMatch(10);
    SetPower(AgentOf(1), 5);
    Frames(100);  // two seconds into the match
    LogCapture capture;
    playerInput->SetAxis(0.3f, 0.3f);
    RunInto(AgentOf(0), AgentOf(1));
    ASSERT_TRUE(driver->IsLevelEnded());
    EXPECT_EQ(playerInput->inputX, 0.0f);
    EXPECT_EQ(playerInput->inputY, 0.0f);
    EXPECT_FALSE(scene->Find("UI/Joystick")->activeSelf());
    bool logged = false;
    for (const Log::Entry& e : capture.Entries())
        if (e.text.rfind("Level time: ", 0) == 0) {
            logged = true;
            const float seconds = std::stof(e.text.substr(12));
            EXPECT_GT(seconds, 2.0f);
            EXPECT_LT(seconds, 3.0f);
        }
    EXPECT_TRUE(logged);

    Frames(95);
    EXPECT_TRUE(scene->Find("UI/Gameplay")->activeSelf());
    Frames(10);
    EXPECT_FALSE(scene->Find("UI/Gameplay")->activeSelf());
    EXPECT_TRUE(scene->Find("GameLevelRoot")->activeSelf());
    Frames(30);
    EXPECT_FALSE(scene->Find("GameLevelRoot")->activeSelf());
}

// Without agents (an editor test of an empty level) the set-up and the
// start find no player and go on; the toys stay grey.
TEST_F(ArenaMatchTest, WithoutAgentsTheLevelIsBuiltAndStartedWithoutAPlayer) {
    LoadArena(1);
    driver->spawnUnits = false;
    LogCapture capture;
    Frames(1);
    EXPECT_EQ(driver->GetPlayer(), nullptr);
    EXPECT_EQ(registry->GetAgentsCount(), 0);
    EXPECT_GT(toys->GetIdleToys().size(), 300u);
    EXPECT_TRUE(capture.ContainsError("no collectors"));
    StartByJoystick();
    EXPECT_TRUE(driver->IsGameStarted());
    Frames(50);
    EXPECT_FALSE(driver->IsLevelEnded());
}

}  // namespace
