#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "core/TriggerFilter.h"
#include "match/Coin.h"
#include "match/CoinAnimator.h"
#include "match/CoinsController.h"
#include "match/DestroyablePowerup.h"
#include "match/EventByTime.h"
#include "match/FractureObject.h"
#include "match/GameLevelMono.h"
#include "match/MathPowerup.h"
#include "match/PickableItem.h"
#include "match/PowerupSpawnerSettings.h"
#include "match/PowerupsSettings.h"
#include "match/PowerupsSpawner.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

using Type = PowerupsSettings::PowerupType;

std::string ErrorsOf(const LogCapture& capture) {
    std::string out;
    for (const Log::Entry& e : capture.Entries())
        if (e.level == Log::Level::Error) out += e.text + "\n";
    return out;
}

// The arena with the shipped pickups: the bots' brains stay off and the
// player does not move unless a test places it.
class ArenaPickupsTest : public ArenaSceneFixture {
protected:
    void StartArena(int currentWin) {
        StartStillMatch(currentWin);
        coins = Assets::Load<CoinsController>("CoinsController");
    }

    PowerupsSpawner* Spawner() const { return driver->GetGameLevel()->GetPowerupsSpawner(); }

    int TakenPoints() const {
        int n = 0;
        for (const auto& p : Spawner()->spawnPoints)
            if (p && p->childCount() > 0) ++n;
        return n;
    }

    // A copy of a shipped pickup template lying on the water at (x, z).
    GameObject* Drop(const std::string& prefab, float x, float z) {
        GameObject* source = Assets::LoadPrefab(prefab);
        EXPECT_NE(source, nullptr) << prefab;
        if (!source) return nullptr;
        return Instantiate(source, Vector3(x, 0, z), Quaternion::identity(), driver->GetGameLevel()->transform());
    }

    CoinsController* coins = nullptr;
};

// Every arena has a power-up spawner with enough free points, the refill
// wired to its periodic event, and only templates that are real pickups;
// the definitions cover every kind with the start boosters at ids 1 and 2.
TEST_F(ArenaPickupsTest, EveryLevelHasSpawnersAndThePickupTemplatesLoadCleanly) {
    LogCapture capture;
    auto* definitions = Assets::Load<PowerupsSettings>("PowerupsSettings");
    ASSERT_NE(definitions, nullptr);
    ASSERT_NE(definitions->GetPowerupById(1), nullptr);
    ASSERT_NE(definitions->GetPowerupById(2), nullptr);
    EXPECT_EQ(definitions->GetPowerupById(1)->powerupType, Type::Speed);
    EXPECT_EQ(definitions->GetPowerupById(2)->powerupType, Type::Magnet);
    for (Type kind : {Type::Speed, Type::Magnet, Type::MathPlus, Type::MathMinus, Type::MathMultiply}) {
        const PowerupsSettings::PowerupData* data = definitions->GetPowerupByType(kind);
        ASSERT_NE(data, nullptr) << static_cast<int>(kind);
        EXPECT_GT(data->power, 0.0f);
        EXPECT_GT(data->duration, 0.0f);
    }

    std::set<std::string> templatesSeen;
    for (const char* level : {"DMLevel_01", "DMLevel_02", "DMLevel_03"}) {
        SCOPED_TRACE(level);
        GameObject* levelTemplate = Assets::LoadPrefab(level);
        ASSERT_NE(levelTemplate, nullptr);
        PowerupsSpawner* spawner = levelTemplate->GetComponent<GameLevelMono>()->GetPowerupsSpawner();
        ASSERT_NE(spawner, nullptr);
        EXPECT_FALSE(spawner->spawnOnStart);
        EXPECT_GE(static_cast<int>(spawner->spawnPoints.size()), spawner->objectsCount);
        for (const auto& point : spawner->spawnPoints) EXPECT_TRUE(point && point->childCount() == 0);
        const auto* refill = spawner->GetComponent<EventByTime>();
        ASSERT_NE(refill, nullptr);
        EXPECT_TRUE(refill->loop);
        EXPECT_GT(refill->delay, 0.0f);
        EXPECT_FALSE(refill->activateOnStart);
        EXPECT_EQ(refill->callback.GetPersistentEventCount(), 1u);
        ASSERT_NE(spawner->settings.get(), nullptr);
        ASSERT_FALSE(spawner->settings->templates.empty());
        for (const auto& entry : spawner->settings->templates) {
            ASSERT_TRUE(entry.templateObject);
            EXPECT_GT(entry.weight, 0);
            templatesSeen.insert(entry.templateObject->name());
        }
    }

    for (const std::string& name : templatesSeen) {
        SCOPED_TRACE(name);
        GameObject* pickup = Assets::LoadPrefab(name);
        ASSERT_NE(pickup, nullptr);
        const auto* coin = pickup->GetComponent<Coin>();
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->coinsController);
        EXPECT_FALSE(coin->colliders.empty());
        const auto* filter = pickup->GetComponent<TriggerFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->tagsFilter, std::vector<std::string>{"Agent"});
        EXPECT_GE(filter->triggerEnterCallback.GetPersistentEventCount(), 1u);
        if (const auto* math = pickup->GetComponent<MathPowerup>())
            for (int id : math->ids) EXPECT_NE(definitions->GetPowerupById(id), nullptr) << id;
        else
            EXPECT_NE(definitions->GetPowerupById(coin->powerupId), nullptr);
        if (pickup->GetComponent<DestroyablePowerup>()) {
            const auto* fracture = pickup->GetComponent<FractureObject>();
            ASSERT_NE(fracture, nullptr);
            ASSERT_TRUE(fracture->normalState && fracture->fracturedState);
            EXPECT_GE(fracture->fracturedState->GetComponentsInChildren<Rigidbody>(true).size(), 4u);
        } else {
            EXPECT_NE(pickup->GetComponent<PickableItem>(), nullptr) << "magnets must be able to pull it";
            const auto* animator = pickup->GetComponent<CoinAnimator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(coin->coinAnimator.get(), animator);
            EXPECT_TRUE(animator->targetTransform && animator->settings);
        }
    }
    EXPECT_GE(templatesSeen.size(), 5u);
    EXPECT_EQ(capture.ErrorCount(), 0u) << ErrorsOf(capture);
}

// Level 1 lays nothing out at the start; while the match runs the periodic
// refill adds two pickups every six seconds into free points only, and the
// level end stops it.
TEST_F(ArenaPickupsTest, TheSpawnerRefillsFreePointsOnItsPeriodWhileTheMatchRuns) {
    StartArena(1);
    auto* refill = Spawner()->GetComponent<EventByTime>();
    ASSERT_TRUE(refill->IsActive());
    const int points = static_cast<int>(Spawner()->spawnPoints.size());
    EXPECT_EQ(TakenPoints(), 0);
    Frames(250);  // 5 s
    EXPECT_EQ(TakenPoints(), 0);
    Frames(100);  // 7 s
    EXPECT_EQ(TakenPoints(), 2);
    EXPECT_EQ(coins->GetCoinsRemaining(), 2);
    Frames(300);  // 13 s
    EXPECT_EQ(TakenPoints(), 4);
    Frames(900);  // 31 s: every point is taken, none twice
    EXPECT_EQ(TakenPoints(), points);
    for (const auto& p : Spawner()->spawnPoints) EXPECT_LE(p->childCount(), 1);

    driver->OnMatchTimerEnd();
    ASSERT_TRUE(driver->IsLevelEnded());
    EXPECT_FALSE(refill->IsActive());
}

// A pickup near the player is pulled in by the duck's magnet, awards its
// power-up once, animates away and frees its place.
TEST_F(ArenaPickupsTest, AMagnetPullsAPickupInAndItIsAwardedOnce) {
    StartArena(1);
    Agent* player = AgentOf(0);
    const Vector3 at = player->transform()->position();
    const int before = player->GetPower();
    Ref<GameObject> pickup(Drop("PickupPlus", at.x + 1.2f, at.z + 0.3f));
    ASSERT_TRUE(pickup);
    Frames(1);
    const int id = pickup->GetComponent<Coin>()->powerupId;
    const auto* data = Assets::Load<PowerupsSettings>("PowerupsSettings")->GetPowerupById(id);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->powerupType, Type::MathPlus);
    for (int i = 0; i < 100 && !pickup->GetComponent<Coin>()->IsCollected(); ++i) Frames(1);
    ASSERT_TRUE(pickup->GetComponent<Coin>()->IsCollected()) << "the magnet never brought it in";
    const int gained = player->GetPower() - before;
    EXPECT_GE(gained, static_cast<int>(data->power));
    EXPECT_LT(gained, static_cast<int>(data->power) + 5) << "awarded more than once";
    EXPECT_EQ(coins->GetCoinsRemaining(), 0);
    Frames(100);
    EXPECT_FALSE(pickup) << "the pickup is destroyed at the end of its animation";
}

// The whistle freezes the match: a pickup within a magnet's reach and a duck
// swimming on at the time-out award nothing during the end delay, so the
// power at the whistle is the reward.
TEST_F(ArenaPickupsTest, TheWhistleFreezesCollection) {
    StartArena(1);
    Agent* player = AgentOf(0);
    BodyOf(player)->SetAlwaysMove(true);
    driver->OnMatchTimerEnd();
    ASSERT_TRUE(driver->IsLevelEnded());
    const int before = player->GetPower();
    const Vector3 at = player->transform()->position();
    Ref<GameObject> pickup(Drop("PickupPlus", at.x + 1.5f, at.z));
    ASSERT_TRUE(pickup);
    Frames(90);  // 1.5 s, inside the end delay
    ASSERT_TRUE(pickup) << "the pickup was taken and is gone; power " << before << " -> " << player->GetPower();
    EXPECT_FALSE(pickup->GetComponent<Coin>()->IsCollected());
    EXPECT_EQ(player->GetPower(), before);
    for (int id = 0; id < registry->GetAgentsCount(); ++id) {
        EXPECT_FALSE(BodyOf(AgentOf(id))->alwaysMove) << id;
        EXPECT_LT((AgentOf(id)->transform()->position() - (id == 0 ? at : AgentOf(id)->transform()->position()))
                      .magnitude(),
                  0.01f);
    }
}

// A duck that swims into a crate bursts it into its pieces (one grey toy
// dropped per piece), takes the crate's power-up, and the crate vanishes a
// little later, freeing its spawn point. Nothing happens on a second touch.
TEST_F(ArenaPickupsTest, ACrateBreaksIntoPiecesDropsToysAndGivesItsPowerup) {
    StartArena(1);
    Agent* player = AgentOf(0);
    player->ChangePower(29);  // power 30, so every crate power-up is a gain of ten or more
    const int before = player->GetPower();
    Transform* point = Spawner()->spawnPoints[1].get();  // (6, 0), clear of every duck
    GameObject* source = Assets::LoadPrefab("PowerupCrate");
    ASSERT_NE(source, nullptr);
    Ref<GameObject> crate(Instantiate(source, point->position(), Quaternion::identity(), point));
    auto* drops = Assets::Load<ScriptableEvent>("OnDestroyEvent");
    RaiseCounter dropped;
    drops->Subscribe(&dropped);
    Frames(2);
    auto* breakable = crate->GetComponent<DestroyablePowerup>();
    auto* fracture = crate->GetComponent<FractureObject>();
    ASSERT_FALSE(breakable->IsBroken());
    EXPECT_TRUE(fracture->normalState->activeSelf());
    EXPECT_FALSE(fracture->fracturedState->activeSelf());

    Place(player, point->position().x, point->position().z - 0.4f);
    for (int i = 0; i < 10 && !breakable->IsBroken(); ++i) Frames(1);
    ASSERT_TRUE(breakable->IsBroken()) << "the touch did not break the crate";
    EXPECT_FALSE(fracture->normalState->activeSelf());
    EXPECT_TRUE(fracture->fracturedState->activeSelf());
    const size_t pieces = fracture->fracturedState->GetComponentsInChildren<Rigidbody>(false).size();
    ASSERT_EQ(breakable->GetBodies().size(), pieces);
    for (const auto& body : breakable->GetBodies()) EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(dropped.raises, static_cast<int>(pieces));
    EXPECT_TRUE(crate->GetComponent<Coin>()->IsCollected());
    EXPECT_GE(player->GetPower(), before + 10);

    // A bot touching the broken crate gets nothing.
    Agent* bot = AgentOf(1);
    const int botPower = bot->GetPower();
    breakable->OnTrigger(bot->GetComponent<CharacterController>());
    EXPECT_EQ(dropped.raises, static_cast<int>(pieces));
    EXPECT_EQ(bot->GetPower(), botPower);

    Frames(100);  // hide time and two animation times
    EXPECT_FALSE(crate);
    EXPECT_EQ(point->childCount(), 0) << "the spawn point is free again";
    drops->Unsubscribe(&dropped);
}

}  // namespace
