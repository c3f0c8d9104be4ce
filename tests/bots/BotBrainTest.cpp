#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bots/ActionDMFindCoin.h"
#include "bots/ActionDMFindEnemy.h"
#include "bots/ActionDMFindToy.h"
#include "bots/ActionDMWander.h"
#include "bots/BotsModule.h"
#include "bots/DMBotBrain.h"
#include "core/TimerBehaviour.h"
#include "match/ArenaSceneFixture.h"
#include "match/CoinsController.h"
#include "match/DeathMatchAgentPower.h"
#include "match/SimpleMagnet.h"
#include "match/UnitMagnetController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Brains in the shipped arena (level 1: the player and two bots). The match
// is started with the bots' brains off; each test switches on the brains it
// watches. The player stands in a corner out of the way.
class BotBrainTest : public ArenaSceneFixture {
protected:
    void SetUp() override {
        ArenaSceneFixture::SetUp();
        BotsModule::Register();
    }

    void StartArena(bool activateBots) {
        StartStillMatch(1, activateBots);
        Place(AgentOf(0), -16.0f, 16.0f);
        // Every power change makes every brain think again: no magnet pulls
        // toys in behind a test's back.
        for (int id = 0; id <= 2; ++id) {
            if (!AgentOf(id)) continue;
            AgentOf(id)->magnetController->SetEnabled(false);
            if (auto* pull = AgentOf(id)->GetComponent<SimpleMagnet>()) pull->SetEnabled(false);
        }
    }

    // The agent's own toys are carried far below the arena, out of every
    // finder's reach.
    void HideOwnToys(int id) {
        for (Transform* t : OwnedBy(id)) PlaceToy(t, {-17.0f, -100.0f, 17.0f});
        AgentOf(id)->magnetController->FreeAllTargets();
    }

    // Switches a bot's brain on, swimming as in a match, and makes it choose
    // afresh (the match start already made every brain think).
    DMBotBrain* Wake(Agent* bot) {
        BodyOf(bot)->SetAlwaysMove(true);
        bot->brain->SetEnabled(true);
        bot->brain->ReThink();
        return bot->brain.get();
    }

    static bool Owns(const std::vector<Transform*>& list, Transform* t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    }
};

TEST_F(BotBrainTest, EveryBotSteersThroughInputOfItsOwn) {
    StartArena(true);
    for (int i = 0; i < 500 && !(AgentOf(1)->brain->enabled() && AgentOf(2)->brain->enabled()); ++i) Frames(1);
    std::vector<InputControls*> seen{playerInput};
    for (int id = 1; id <= 2; ++id) {
        SCOPED_TRACE(id);
        Agent* bot = AgentOf(id);
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(bot->brain.get(), nullptr);
        InputControls* input = BodyOf(bot)->GetInputControls();
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input, bot->brain->GetInputControls());
        EXPECT_EQ(std::find(seen.begin(), seen.end(), input), seen.end());
        seen.push_back(input);
        // The think timer is not the agent's activation timer.
        EXPECT_NE(bot->brain->thinkTimer.get(), bot->GetComponent<TimerBehaviour>());
    }
}

TEST_F(BotBrainTest, ABotHeadsForTheNearerOfTwoOwnToysAndCollectsIt) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    HideOwnToys(1);
    Place(bot, 0.0f, -6.0f);
    std::vector<Transform*> own = OwnedBy(1);
    ASSERT_GE(own.size(), 2u);
    Transform* near = own[0];
    Transform* far = own[1];
    PlaceToy(near, {0.0f, 0.0f, -3.0f});  // 3 units ahead
    PlaceToy(far, {5.0f, 0.0f, -6.0f});  // 5 units aside
    const int power = bot->GetPower();

    DMBotBrain* brain = Wake(bot);
    Frames(1);
    EXPECT_EQ(brain->GetCurrentTarget(), near);
    EXPECT_EQ(brain->GetBrainState(), DMBotBrain::BranState::ChaseToy);

    for (int i = 0; i < 150 && Owns(OwnedBy(1), near); ++i) Frames(1);
    EXPECT_FALSE(Owns(OwnedBy(1), near));
    EXPECT_GT(bot->GetPower(), power);
    // Then it goes on to the other one.
    for (int i = 0; i < 300 && Owns(OwnedBy(1), far); ++i) Frames(1);
    EXPECT_FALSE(Owns(OwnedBy(1), far));
}

// A toy with a rock between it and the bot is passed over for a farther one
// in sight: steering straight at it would push the bot into the rock.
TEST_F(BotBrainTest, ABotPassesOverAnOwnToyBehindARock) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    HideOwnToys(1);
    Place(bot, -6.5f, -6.5f);
    std::vector<Transform*> own = OwnedBy(1);
    ASSERT_GE(own.size(), 2u);
    Transform* hidden = own[0];
    Transform* open = own[1];
    PlaceToy(hidden, {-10.5f, 0.0f, -10.5f});  // 5.7 units, a rock between
    PlaceToy(open, {-6.5f, 0.0f, -0.5f});  // 6 units
    DMBotBrain* brain = Wake(bot);
    ASSERT_NE(brain->findToy.get(), nullptr);
    EXPECT_EQ(brain->GetCurrentTarget(), open);
    EXPECT_EQ(brain->GetBrainState(), DMBotBrain::BranState::ChaseToy);

    brain->findToy->raycastWalls = false;
    EXPECT_EQ(brain->findToy->FindTarget(), hidden);
}

// Without toys in range every think chooses a point on the water, between
// the wander radii, with no wall on the way: next to a rock, next to the
// outer wall, and lifted well above the water (the probe reaches down three
// times its start height).
TEST_F(BotBrainTest, ABotWithoutToysWandersOverTheWaterAndNeverAcrossAWall) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    HideOwnToys(1);
    DMBotBrain* brain = Wake(bot);
    BodyOf(bot)->SetEnabled(false);  // stands, so each point is judged from one spot
    ActionDMWander* wander = brain->wander.get();
    ASSERT_NE(wander, nullptr);
    const int water = LayerMask::GetMask("Water");
    const int walls = LayerMask::GetMask("Wall");
    ASSERT_NE(walls, 0);

    struct Spot {
        float x, y, z;
    };
    for (const Spot spot : {Spot{-6.5f, 0.0f, -6.5f}, Spot{15.0f, 0.0f, 0.0f}, Spot{0.0f, 4.0f, 6.0f}}) {
        SCOPED_TRACE(spot.x);
        bot->transform()->SetPosition({spot.x, spot.y, spot.z});
        const Vector3 from = bot->transform()->position();
        for (int i = 0; i < 40; ++i) {
            brain->ReThink();
            Transform* target = brain->GetCurrentTarget();
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(brain->GetBrainState(), DMBotBrain::BranState::Wander);
            const Vector3 p = target->position();
            const float d = FlatDistance(from, p);
            EXPECT_GE(d, wander->minRadius - 1e-3f);
            EXPECT_LE(d, wander->maxRadius + 1e-3f);
            EXPECT_TRUE(Physics::Raycast(p + Vector3{0, 3, 0}, Vector3::down(), 3.0f * (p.y + 3.0f), water));
            RaycastHit hit;
            EXPECT_FALSE(Physics::Linecast(from, p, hit, walls));
        }
    }
}

TEST_F(BotBrainTest, AWanderingBotSteersTowardItsPointAndGetsThere) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    HideOwnToys(1);
    Place(bot, 0.0f, 0.0f);
    DMBotBrain* brain = Wake(bot);
    Frames(1);
    Transform* target = brain->GetCurrentTarget();
    ASSERT_NE(target, nullptr);
    const Vector3 point = target->position();
    const Vector3 expected = Vector3{point.x, 0.0f, point.z}.normalized();
    EXPECT_NEAR(brain->GetTargetInput().x, expected.x, 0.05f);
    EXPECT_NEAR(brain->GetTargetInput().z, expected.z, 0.05f);
    // It arrives (or stops closing in within three units) and picks anew.
    bool moved = false;
    for (int i = 0; i < 300 && !moved; ++i) {
        Frames(1);
        moved = brain->GetCurrentTarget() != target || brain->GetCurrentTarget()->position() != point;
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(FlatDistance(bot->transform()->position(), point), 3.0f);
}

// The regular think runs every half second; a wandering bot keeps its point
// through it, but takes an own toy that has come in range.
TEST_F(BotBrainTest, TheBrainThinksAgainEveryHalfSecond) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    HideOwnToys(1);
    Place(bot, 0.0f, 0.0f);
    DMBotBrain* brain = Wake(bot);
    BodyOf(bot)->SetEnabled(false);
    Frames(1);
    const int first = brain->GetThinkCount();
    Transform* point = brain->GetCurrentTarget();
    ASSERT_NE(point, nullptr);
    Frames(20);  // 0.4 s
    EXPECT_EQ(brain->GetThinkCount(), first);
    Frames(10);  // 0.6 s
    EXPECT_EQ(brain->GetThinkCount(), first + 1);
    EXPECT_EQ(brain->GetCurrentTarget(), point);
    Frames(25);  // 1.1 s
    EXPECT_EQ(brain->GetThinkCount(), first + 2);

    Transform* toy = OwnedBy(1).at(0);
    PlaceToy(toy, {4.0f, 0.0f, 0.0f});
    Frames(26);
    EXPECT_EQ(brain->GetCurrentTarget(), toy);
    EXPECT_EQ(brain->GetBrainState(), DMBotBrain::BranState::ChaseToy);
}

// A knocked-out bot (its brain switched off) or a brain switched off by
// hand stops its period: no think runs afterwards, also not when another
// agent's growth asks it to choose once more.
TEST_F(BotBrainTest, ASwitchedOffBrainStopsItsThinkTimer) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    Agent* other = AgentOf(2);
    Place(bot, 0.0f, 0.0f);
    Place(other, 10.0f, -10.0f);
    DMBotBrain* brain = Wake(bot);
    DMBotBrain* otherBrain = Wake(other);
    BodyOf(bot)->SetEnabled(false);
    BodyOf(other)->SetEnabled(false);
    Frames(30);
    ASSERT_TRUE(brain->thinkTimer->IsTicking());

    bot->OnLose();
    otherBrain->SetEnabled(false);
    EXPECT_FALSE(brain->thinkTimer->IsTicking());
    EXPECT_FALSE(otherBrain->thinkTimer->IsTicking());
    const int thinks = brain->GetThinkCount();
    const int otherThinks = otherBrain->GetThinkCount();
    otherBrain->OnUnitPowerChange();  // chooses once, arms nothing
    EXPECT_EQ(otherBrain->GetThinkCount(), otherThinks + 1);
    Frames(100);  // 2 s: four periods
    EXPECT_EQ(brain->GetThinkCount(), thinks);
    EXPECT_EQ(otherBrain->GetThinkCount(), otherThinks + 1);
    EXPECT_FALSE(otherBrain->thinkTimer->IsTicking());
}

TEST_F(BotBrainTest, TwoBotsCollectToysDuringAMatch) {
    StartArena(true);
    Agent* a = AgentOf(1);
    Agent* b = AgentOf(2);
    const int powerA = a->GetPower();
    const int powerB = b->GetPower();
    const size_t ownA = OwnedBy(1).size();
    const size_t ownB = OwnedBy(2).size();
    for (int i = 0; i < 400 && !driver->IsGameEnded(); ++i) Frames(1);  // up to 8 s
    ASSERT_NE(AgentOf(1), nullptr);
    ASSERT_NE(AgentOf(2), nullptr);
    EXPECT_GT(a->GetPower(), powerA + 2);
    EXPECT_GT(b->GetPower(), powerB + 2);
    EXPECT_LT(OwnedBy(1).size(), ownA);
    EXPECT_LT(OwnedBy(2).size(), ownB);
}

TEST_F(BotBrainTest, AStoppedBrainCentresTheStickAndTheBotStands) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    Place(bot, 0.0f, 0.0f);
    DMBotBrain* brain = Wake(bot);
    Frames(30);
    InputControls* input = brain->GetInputControls();
    ASSERT_NE(input, nullptr);
    ASSERT_GT(input->GetInput().magnitude(), 0.1f);

    brain->Stop();
    BodyOf(bot)->SetAlwaysMove(false);
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(brain->GetCurrentTarget(), nullptr);
    EXPECT_EQ(brain->GetBrainState(), DMBotBrain::BranState::None);
    EXPECT_FALSE(brain->thinkTimer->IsTicking());
    EXPECT_EQ(input->GetInput().magnitude(), 0.0f);
    const Vector3 at = bot->transform()->position();
    // Another agent's growth makes it choose again, but it no longer steers.
    AgentOf(2)->ChangePower(1);
    Frames(50);
    EXPECT_EQ(input->GetInput().magnitude(), 0.0f);
    EXPECT_LT(FlatDistance(bot->transform()->position(), at), 1e-4f);
}

TEST_F(BotBrainTest, TheAutopilotSteersThePlayerToItsToys) {
    StartArena(false);
    Agent* player = AgentOf(0);
    HideOwnToys(0);
    Place(player, 0.0f, -8.0f);
    Transform* toy = OwnedBy(0).at(0);
    PlaceToy(toy, {3.0f, 0.0f, -5.0f});

    DMBotBrain* brain = DMBotBrain::AttachAutopilot(player);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(player->brain.get(), brain);
    EXPECT_EQ(DMBotBrain::AttachAutopilot(player), brain);  // once only
    EXPECT_NE(BodyOf(player)->GetInputControls(), playerInput);
    EXPECT_EQ(BodyOf(player)->GetInputControls(), brain->GetInputControls());
    EXPECT_EQ(player->power->actionDMFindToy.get(), brain->findToy.get());
    BodyOf(player)->SetAlwaysMove(true);
    const int power = player->GetPower();
    for (int i = 0; i < 200 && Owns(OwnedBy(0), toy); ++i) Frames(1);
    EXPECT_FALSE(Owns(OwnedBy(0), toy));
    EXPECT_GT(player->GetPower(), power);
    EXPECT_EQ(DMBotBrain::AttachAutopilot(nullptr), nullptr);
}

// Without own toys in range a bot heads for the nearest pickup a wall does
// not hide; when someone else takes it, the bot chooses again at once.
TEST_F(BotBrainTest, WithoutToysABotChasesTheNearestVisiblePickup) {
    StartArena(false);
    Agent* bot = AgentOf(1);
    HideOwnToys(1);
    Place(bot, -6.5f, -6.5f);
    auto* coins = Assets::Load<CoinsController>("CoinsController");
    ASSERT_NE(coins, nullptr);
    auto makeCoin = [&](const char* name, float x, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0.0f, z});
        coins->RegisterCoin(go->transform());
        return go->transform();
    };
    makeCoin("BehindTheRock", -10.5f, -10.5f);  // 5.7 units, a rock between
    Transform* open = makeCoin("InTheOpen", -6.5f, -0.5f);  // 6 units
    DMBotBrain* brain = Wake(bot);
    ASSERT_NE(brain->findCoin.get(), nullptr);
    EXPECT_EQ(brain->GetCurrentTarget(), open);
    EXPECT_EQ(brain->GetBrainState(), DMBotBrain::BranState::ChaseCoin);

    const int thinks = brain->GetThinkCount();
    coins->CollectCoin(open, AgentOf(2)->transform());  // another duck takes it
    EXPECT_GT(brain->GetThinkCount(), thinks);
    EXPECT_NE(brain->GetCurrentTarget(), open);
}

TEST_F(BotBrainTest, TheEnemyFinderTakesTheNearestWeakerAgent) {
    StartArena(false);
    Agent* hunter = AgentOf(1);
    Agent* weak = AgentOf(2);
    Agent* player = AgentOf(0);
    Place(hunter, 0.0f, 0.0f);
    Place(weak, 4.0f, 0.0f);
    Place(player, 2.0f, 0.0f);
    auto* finder = hunter->GetComponent<ActionDMFindEnemy>();
    ASSERT_NE(finder, nullptr);
    finder->SetRadius(10.0f);
    const int p = std::max(player->GetPower(), weak->GetPower());
    EXPECT_EQ(finder->FindTarget(1, p + 1), player->transform());  // both weaker: the nearer
    EXPECT_EQ(finder->FindTarget(1, std::min(player->GetPower(), weak->GetPower())), nullptr);
    finder->SetRadius(1.0f);
    EXPECT_EQ(finder->FindTarget(1, p + 1), nullptr);
}

TEST(BotBrainSlerpTest, TurnsByAngleAndBlendsLength) {
    struct Case {
        Vector3 from, to;
        float t;
        Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0.5f, {h, 0, h}},
        {{1, 0, 0}, {0, 0, 1}, 1.0f, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 1}, 0.1f, {0, 0, 0.1f}},
        {{0, 0, 1}, {0, 0, 0}, 1.0f, {0, 0, 0}},
        {{2, 0, 0}, {0, 0, 1}, 0.0f, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 r = DMBotBrain::Slerp(c.from, c.to, c.t);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(r.z, c.expected.z, 1e-4f);
    }
    // Opposite directions still turn, keeping unit length.
    const Vector3 half = DMBotBrain::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(half.x));
}

}  // namespace
