/*
 * Tests what surrounds a kill in the match: the finishing scene after the player's last kill, the
 * crown over the strongest agent and the fans' reactions. The finisher runs in a loaded arena,
 * where raising the last-kill event starts it and frames are stepped until the driver reports the
 * level ended. Crown and fans run on the lighter match fixture, with agents spawned at chosen
 * powers. Several tests loop over a table of cases, resetting the registry and the agent list
 * before each spawn where agents are made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "match/DeathMatchFan.h"
#include "match/DeathMatchWinnerCrown.h"
#include "match/FinisherFightingScene.h"
#include "MatchFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/TweenModule.h"
#include "progress/TimeManager.h"
#include "world/UnitDeathEffect.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

using Action = FinisherFightingScene::ActionType;

// Joins the error texts, one to a line, so that a failed error count shows what was logged.
std::string ErrorsOf(const LogCapture& capture) {
    std::string out;
    for (const Log::Entry& e : capture.Entries())
        if (e.level == Log::Level::Error) out += e.text + "\n";
    return out;
}

// The finishing scene in the shipped main scene: level 1 (three ducks), the
// bots' brains off, the player's last kill raised on the registry's channel.
class FinisherSceneTest : public ArenaSceneFixture {
protected:
    // The order matters: the arena creates the driver, whose bots are switched off before the
    // first frame and before the match starts. The finisher and the slow motion are then looked up
    // on the driver's own object.
    void SetUp() override {
        ArenaSceneFixture::SetUp();
        LoadArena(1);
        driver->activateBots = false;
        Frames(1);
        StartByJoystick();
        finisher = driver->GetComponent<FinisherFightingScene>();
        slowMotion = driver->GetComponent<TimeManager>();
        shake = Assets::Load<ScriptableEvent>("CameraShakeEvent");
        shake->Subscribe(&shakes);
        lastKill = Assets::Load<ScriptableEvent>("OnLastPlayerKillEvent");
    }
    // The event was given a pointer to a member of this fixture, so it has to let go of it before
    // the fixture is destroyed.
    void TearDown() override {
        shake->Unsubscribe(&shakes);
        ArenaSceneFixture::TearDown();
    }

    // The enemy's id travels in the event itself, so it must be set before the listeners are
    // called.
    void RaiseLastKill(int enemyId) {
        lastKill->IntParameter = enemyId;
        lastKill->Invoke();
    }

    // Frames until the level has ended (at most `limit`); returns how many ran.
    int RunUntilLevelEnd(int limit) {
        // The limit keeps a finisher that never ends from hanging the run. Reaching it is not
        // reported here, so the caller has to check IsLevelEnded itself.
        int n = 0;
        while (!driver->IsLevelEnded() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    FinisherFightingScene* finisher = nullptr;
    TimeManager* slowMotion = nullptr;
    ScriptableEvent* shake = nullptr;
    ScriptableEvent* lastKill = nullptr;
    RaiseCounter shakes;
};

// The last kill plays once: slow motion, the bot shatters, the camera shakes
// once, the player is credited one kill, the level ends as a win with
// neither duck placed, and normal time is back at the end. Raising the last
// kill again, or asking the scene to start again, changes nothing.
TEST_F(FinisherSceneTest, TheLastKillPlaysTheFinisherOnceAndRestoresTime) {
    ASSERT_NE(finisher, nullptr);
    ASSERT_NE(slowMotion, nullptr);
    ASSERT_GT(slowMotion->animationCurve.length(), 1);
    EXPECT_FLOAT_EQ(slowMotion->animationCurve.Evaluate(1.0f), 0.0f) << "the slow motion must end at normal speed";
    // Taken before the slow motion starts, since the physics step is scaled along with time and
    // has to come back to this value.
    const float normalStep = Time::fixedDeltaTime();
    Agent* bot = AgentOf(1);
    auto* death = bot->GetComponent<UnitDeathEffect>();
    ASSERT_NE(death, nullptr);

    LogCapture capture;
    // No frame runs between the raise and these checks: the finisher and the slow motion start
    // inside the call. The match stops there too, but the level stays open until the scene is
    // over.
    RaiseLastKill(1);
    EXPECT_TRUE(finisher->HasStarted());
    EXPECT_TRUE(slowMotion->IsRunning());
    EXPECT_TRUE(driver->IsGameEnded());
    EXPECT_FALSE(driver->IsLevelEnded());
    Frames(30);
    EXPECT_LT(Time::timeScale(), 1.0f);
    EXPECT_LT(Time::fixedDeltaTime(), normalStep);

    RaiseLastKill(2);  // a second last kill cannot start another scene
    finisher->StartAction();
    EXPECT_EQ(finisher->enemyUnit.get(), bot->gameObject());

    // At 0.02 s a frame, two seconds of normal time would take 100 frames, so a higher count shows
    // that the scene really ran slowed.
    const int frames = RunUntilLevelEnd(1000);
    ASSERT_TRUE(driver->IsLevelEnded()) << "the finisher never ended the level";
    EXPECT_GT(frames, 100) << "the slow motion stretches the two seconds of the scene";
    EXPECT_TRUE(driver->PlayerWon());
    EXPECT_TRUE(death->IsShown());
    EXPECT_FALSE(AgentOf(2)->GetComponent<UnitDeathEffect>()->IsShown());
    EXPECT_EQ(shakes.raises, 1);
    EXPECT_EQ(gameEndRaises.raises, 1);
    // The kill is credited although the bot is never removed: both ducks keep place 0, which means
    // unplaced, and all three agents stay registered.
    EXPECT_EQ(stats->GetBattleStats().at(0).kills, 1);
    EXPECT_EQ(PlaceOf(0), 0);
    EXPECT_EQ(PlaceOf(1), 0);
    EXPECT_EQ(registry->GetAgentsCount(), 3) << "the finished bot stays registered";

    // The first wait lets the slow motion run out after the level's end. The second gives a
    // wrongly restarted scene time to show itself in the counters below.
    Frames(200);
    finisher->StartAction();
    Frames(200);
    EXPECT_FALSE(slowMotion->IsRunning());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), normalStep);
    EXPECT_EQ(shakes.raises, 1);
    EXPECT_EQ(gameEndRaises.raises, 1);
    EXPECT_EQ(stats->GetBattleStats().at(0).kills, 1);
    EXPECT_EQ(capture.ErrorCount(), 0u) << ErrorsOf(capture);
}

// The move is chosen by the bot's size over the player's: capsule height
// times root scale x. The uppercut needs more than three quarters, the
// punch more than half.
TEST_F(FinisherSceneTest, TheMoveFollowsTheSizeRatio) {
    struct Case {
        float playerHeight, playerScale, botHeight, botScale;
        Action expected;
    };
    // Each row varies either height or scale, never both, so each factor is shown to count on its
    // own. In the fourth, equal heights leave it to scale: 1 x 0.5 over 1 x 2 is 0.25.
    const std::vector<Case> cases = {
        {2.0f, 1.5f, 2.0f, 1.0f, Action::Punch},     // 0.667
        {2.0f, 1.0f, 1.5f, 1.0f, Action::Punch},     // exactly 0.75
        {2.0f, 1.0f, 1.0f, 1.0f, Action::Stomp},     // exactly 0.5
        {1.0f, 2.0f, 1.0f, 0.5f, Action::Stomp},     // 0.25
        {2.0f, 1.0f, 1.6f, 1.0f, Action::Uppercut},  // 0.8
        {1.0f, 1.0f, 1.0f, 1.2f, Action::Uppercut},  // a bigger bot
    };
    auto makeUnit = [](float height, float scale) {
        GameObject* go = GameObject::Create("Unit");
        go->AddComponent<CharacterController>()->SetHeight(height);
        go->transform()->SetLocalScale(Vector3(scale, scale, scale));
        return go;
    };
    // A bare scene object is enough here: InitAction only picks the move, so it can be called
    // again for each pair of units without playing anything.
    GameObject* host = GameObject::Create("Host");
    auto* scene = host->AddComponent<FinisherFightingScene>();
    for (const Case& c : cases) {
        scene->playerUnit = Ref<GameObject>(makeUnit(c.playerHeight, c.playerScale));
        scene->enemyUnit = Ref<GameObject>(makeUnit(c.botHeight, c.botScale));
        scene->InitAction();
        EXPECT_EQ(scene->GetActionType(), c.expected)
            << c.botHeight * c.botScale << " / " << c.playerHeight * c.playerScale;
    }
    // The same limits without any units: a ratio exactly on a limit belongs to the smaller move,
    // and just above it the next one begins.
    EXPECT_EQ(FinisherFightingScene::ActionForRatio(0.75f), Action::Punch);
    EXPECT_EQ(FinisherFightingScene::ActionForRatio(0.7501f), Action::Uppercut);
    EXPECT_EQ(FinisherFightingScene::ActionForRatio(0.5f), Action::Stomp);
    EXPECT_EQ(FinisherFightingScene::ActionForRatio(0.5001f), Action::Punch);
}

// -- The crown -----------------------------------------------------------------

class WinnerCrownTest : public MatchFixture {};

TEST_F(WinnerCrownTest, TheCrownSitsOnTheFirstStrongestAgentAbovePowerOne) {
    struct Case {
        std::vector<int> powers;
        int wearer;  // -1: no crown
    };
    // Nobody wears the crown while all powers are 1. On a tie the lowest id gets it: with 3, 7, 7
    // that is agent 1, not agent 2.
    const std::vector<Case> cases = {
        {{1, 1, 1}, -1},
        {{1, 2, 1}, 1},
        {{3, 7, 7}, 1},
        {{7, 7, 2}, 0},
        {{1, 1, 9}, 2},
    };
    for (const Case& c : cases) {
        registry->OnAwake();
        agents.clear();
        std::vector<Agent*> made = SpawnWithPowers(c.powers);
        DeathMatchAgent* winner = DeathMatchWinnerCrown::FindWinner(*registry);
        if (c.wearer < 0)
            EXPECT_EQ(winner, nullptr);
        else
            EXPECT_EQ(winner, made[static_cast<size_t>(c.wearer)]);
    }
}

TEST_F(WinnerCrownTest, TheCrownIsShownOverTheWinnerAndHiddenWithoutOne) {
    std::vector<Agent*> made = SpawnWithPowers({1, 1});
    registry->OnAllAgentsCreated();
    GameObject* holder = GameObject::Create("CrownHolder");
    // Kept inactive until its fields are set, so that the component does not wake up half wired.
    // Switching it on hides the crown at once, before any frame has run.
    holder->SetActive(false);
    GameObject* crown = GameObject::Create("Crown");
    crown->transform()->SetParent(holder->transform(), false);
    auto* wearing = holder->AddComponent<DeathMatchWinnerCrown>();
    wearing->winnerCrown = Ref<GameObject>(crown);
    wearing->offset = Vector3(0, 0.5f, 0);
    wearing->controller = Ref<DeathMatchController>(registry);
    holder->SetActive(true);
    EXPECT_FALSE(crown->activeSelf());
    Frames(2);
    EXPECT_FALSE(crown->activeSelf());

    made[1]->transform()->SetPosition({4, 0, 2});
    // Powers start at 1, so this makes 4 and a clear winner; the later change of -3 returns to 1,
    // which earns no crown.
    made[1]->ChangePower(3);
    Frames(2);
    ASSERT_TRUE(crown->activeSelf());
    const Vector3 expected = made[1]->GetWinnerCrownPosition() + Vector3(0, 0.5f, 0);
    EXPECT_NEAR((crown->transform()->position() - expected).magnitude(), 0.0f, 1e-4f);

    made[1]->ChangePower(-3);
    Frames(2);
    EXPECT_FALSE(crown->activeSelf());
}

// -- The fans -------------------------------------------------------------------

class FansTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Registered before any fan is made, because each fan comes with two particle systems.
        RenderModule::Register();
        TweenModule::Install(true);
    }

    struct Fan {
        DeathMatchFan* fan;
        ParticleSystem* happy;
        ParticleSystem* sad;
    };
    // The fan subscribes to the kill event when it becomes active, so the event and both particle
    // systems must be set first. The particles are stopped beforehand, so that one found playing
    // later can only have been started by the reaction.
    Fan MakeFan() {
        GameObject* go = GameObject::Create("Fan");
        go->SetActive(false);
        auto* fan = go->AddComponent<DeathMatchFan>();
        auto* happy = GameObject::Create("Happy")->AddComponent<ParticleSystem>();
        auto* sad = GameObject::Create("Sad")->AddComponent<ParticleSystem>();
        for (ParticleSystem* p : {happy, sad}) p->Stop();
        fan->playerKill = Ref<ScriptableEvent>(unitKill);
        fan->happyParticles = Ref<ParticleSystem>(happy);
        fan->sadParticles = Ref<ParticleSystem>(sad);
        go->SetActive(true);
        return {fan, happy, sad};
    }
};

// Fans cheer a kill by the player, are sad at the player's knock-out, and
// take no notice of a kill between two bots; the reaction comes within half
// a second.
TEST_F(FansTest, FansReactOnlyToKillsThatInvolveThePlayer) {
    struct Case {
        int winner, loser;
        bool happy, sad;
    };
    // The kill between two bots leaves the fan quiet because the registry does not raise this
    // event for it.
    const std::vector<Case> cases = {{1, 2, false, false}, {0, 1, true, false}, {1, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.winner << " knocks " << c.loser << " out");
        registry->OnAwake();
        stats->OnAwake();
        agents.clear();
        // Three agents are needed: with two, the player's kill would be handed to the finisher and
        // this event would stay silent.
        SpawnWithPowers({5, 5, 5});
        StartMatch();
        Fan fan = MakeFan();
        // The winner is passed first and powers are not compared again, so 1 can knock out 0 here
        // although a touch at equal power would favour the lower id.
        registry->OnHeadCollision(c.winner, c.loser);
        registry->UpdateCollisions();
        // 30 frames are 0.6 s, just past the half second a reaction may take.
        Frames(30);
        EXPECT_EQ(fan.happy->isPlaying(), c.happy);
        EXPECT_EQ(fan.sad->isPlaying(), c.sad);
        fan.fan->gameObject()->SetActive(false);  // unsubscribes
    }
}

}  // namespace
