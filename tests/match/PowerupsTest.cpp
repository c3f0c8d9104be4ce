/*
 * Checks timed and arithmetic power-ups, the magnets that pull items, the award of pickups and the
 * spawner that places them. The fixture builds units whose power-ups, mover and magnet share one
 * settings table and the same pickup and toy registries. An effect starts through OnPowerupById,
 * OnPowerupByType or CoinsController::CollectCoin, and the tests then read the speed bonus, magnet
 * state or power, running frames of 0.02 s to let countdowns expire. Magnets act during frames, so
 * a test has to run one after placing an item before it can ask who holds it.
 */
#include <gtest/gtest.h>

#include "match/Coin.h"
#include "match/CoinsController.h"
#include "match/CoinsControllerMono.h"
#include "match/MathPowerup.h"
#include "match/MoveableBody.h"
#include "match/PickableItem.h"
#include "match/PowerupSpawnerSettings.h"
#include "match/PowerupsController.h"
#include "match/PowerupsSettings.h"
#include "match/PowerupsSpawner.h"
#include "match/SimpleMagnet.h"
#include "match/ToysController.h"
#include "match/UnitMagnetController.h"
#include "MatchFixture.h"
#include "platform/core/Log.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Transform.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;
using Type = PowerupsSettings::PowerupType;

namespace {

// The enum is unscoped so that its values convert to the int ids that the settings, Coin and
// OnPowerupById take.
enum Ids { kSpeed = 1, kMagnet = 2, kPlus = 3, kMinus = 4, kDouble = 5, kInstantSpeed = 6, kInstantMagnet = 7 };

// Agents with the power-up parts (mover, magnet, power-ups) and the shared
// pickup and toy registries.
class PowerupsFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        settings = Make<PowerupsSettings>("PowerupsSettings");
        // Each row holds id, type, value and duration in seconds. The 5.7 is there to show that
        // plus drops the fraction, the 7 that doubling ignores its value, and the last two rows
        // cover durations of zero and below.
        settings->powerups = {{kSpeed, Type::Speed, 3.0f, 5.0f},      {kMagnet, Type::Magnet, 1.0f, 4.0f},
                              {kPlus, Type::MathPlus, 5.7f, 1.0f},    {kMinus, Type::MathMinus, 10.0f, 1.0f},
                              {kDouble, Type::MathMultiply, 7.0f, 1.0f}, {kInstantSpeed, Type::Speed, 3.0f, 0.0f},
                              {kInstantMagnet, Type::Magnet, 1.0f, -1.0f}};
        coins = Make<CoinsController>("CoinsController");
        // These assets are woken by hand, since the fixture puts no component in the scene to do
        // it.
        coins->OnAwake();
        toys = Make<ToysController>("ToysController");
        toys->OnAwake();
    }

    struct Unit {
        Agent* agent;
        MoveableBody* body;
        UnitMagnetController* magnet;
        PowerupsController* powerups;
    };

    // The first unit made in a test is the player, which the tests on player-only channels rely
    // on. Position matters as well: a unit near an item will pull it as soon as a frame runs.
    Unit MakeUnit(int power, Vector3 position = Vector3(0, 0, 0)) {
        Agent* agent = Spawn(power);
        GameObject* go = agent->gameObject();
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<MoveableBody>();
        body->movementSpeed = 5.0f;
        auto* pull = go->AddComponent<SimpleMagnet>();
        auto* magnet = go->AddComponent<UnitMagnetController>();
        magnet->magnet = pull;
        magnet->coinsController = coins;
        magnet->toysController = toys;
        // With scaling off the pull radius does not depend on the agent's size, so distances in
        // the tests can be fixed numbers.
        magnet->useTransformScale = false;
        auto* powerups = go->AddComponent<PowerupsController>();
        powerups->settings = settings;
        powerups->moveableBody = body;
        powerups->magnetController = magnet;
        powerups->Awake();  // the wake-up again, now that the parts are set
        agent->powerupsController = powerups;
        agent->magnetController = magnet;
        coins->RegisterCoinCollector(agent);
        return {agent, body, magnet, powerups};
    }

    // An item a magnet may pull, lying at `position`.
    Transform* MakeItem(Vector3 position) {
        GameObject* go = GameObject::Create("Item");
        go->transform()->SetPosition(position);
        go->AddComponent<PickableItem>();
        return go->transform();
    }

    // The pickup can be both pulled by a magnet and awarded by CollectCoin. Registering it is what
    // makes it count in GetCoinsRemaining.
    Transform* MakePickup(Vector3 position, int id) {
        Transform* t = MakeItem(position);
        auto* coin = t->gameObject()->AddComponent<Coin>();
        coin->coinsController = coins;
        coin->powerupId = id;
        coins->RegisterCoin(t);
        return t;
    }

    // Returns null while no magnet holds the item. The item must have a PickableItem, as the
    // lookup is not checked.
    static Transform* OwnerOf(Transform* item) { return item->gameObject()->GetComponent<PickableItem>()->GetOwner(); }

    PowerupsSettings* settings = nullptr;
    CoinsController* coins = nullptr;
    ToysController* toys = nullptr;
};

// -- Speed and magnet durations ------------------------------------------------

TEST_F(PowerupsFixture, SpeedLastsItsDurationAndIsToppedUpNotAdded) {
    Unit u = MakeUnit(1);
    u.powerups->OnPowerupById(kSpeed, false);
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 3.0f);
    Frames(100);  // 2 s
    u.powerups->OnPowerupById(kSpeed, false);
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 3.0f);  // not stacked
    // 3 s were left of the first 5 s. The repeat sets the countdown back to 5 s; adding would have
    // given 8 s.
    EXPECT_NEAR(u.powerups->GetTimer(Type::Speed)->currentTime, 5.0f, 1e-4f);
    // This leaves 0.2 s on the countdown, and the 15 frames after it (0.3 s) carry it past the
    // end.
    Frames(240);  // 4.8 s
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 3.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 0.0f);
}

TEST_F(PowerupsFixture, DurationOverridesLastingAndSingleUse) {
    Unit u = MakeUnit(1);
    u.powerups->AddDurationOverride(Type::Speed, 7.5f, false);
    // The one-time value is added second, and the lasting 7.5 s has to survive its use.
    u.powerups->AddDurationOverride(Type::Speed, 2.0f, true);
    u.powerups->OnPowerupById(kSpeed, false);
    EXPECT_FLOAT_EQ(u.powerups->GetTimer(Type::Speed)->currentTime, 2.0f);  // the one-time value first
    // 3 s, so the 2 s effect is over and the next pickup starts a fresh countdown.
    Frames(150);
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 0.0f);
    u.powerups->OnPowerupById(kSpeed, false);
    EXPECT_FLOAT_EQ(u.powerups->GetTimer(Type::Speed)->currentTime, 7.5f);  // then the lasting one
}

TEST_F(PowerupsFixture, MagnetSwitchesToLargeRadiusForItsDuration) {
    Unit u = MakeUnit(1);
    ASSERT_TRUE(u.magnet->IsActive());
    u.powerups->OnPowerupById(kMagnet, false);
    EXPECT_TRUE(u.magnet->IsMaxRadius());
    // 4.1 s, just past the 4 s duration. The end of the effect returns the magnet to its normal
    // radius and leaves it switched on.
    Frames(205);
    EXPECT_FALSE(u.magnet->IsMaxRadius());
    EXPECT_TRUE(u.magnet->IsActive());
}

TEST_F(PowerupsFixture, ZeroOrNegativeDurationStartsAndStopsAtOnce) {
    Unit u = MakeUnit(1);
    u.powerups->OnPowerupById(kInstantSpeed, false);
    // No frame runs between the call and the check, so the bonus must be removed within the call
    // itself.
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 0.0f);
    u.powerups->OnPowerupById(kInstantMagnet, false);
    EXPECT_FALSE(u.magnet->IsMaxRadius());
    EXPECT_TRUE(u.magnet->IsActive());
}

TEST_F(PowerupsFixture, DeadAgentsMagnetStaysOffWhenItsPowerupWouldEnd) {
    Unit u = MakeUnit(1);
    u.powerups->OnPowerupById(kMagnet, false);
    u.powerups->OnPowerupById(kSpeed, false);
    u.powerups->OnUnitDead();
    EXPECT_FALSE(u.magnet->IsActive());
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 0.0f);
    // 6 s, longer than both countdowns (4 s and 5 s), so a late end of either effect would show
    // here.
    Frames(300);
    EXPECT_FALSE(u.magnet->IsActive());
    u.powerups->OnPowerupById(kMagnet, false);  // ignored once out
    EXPECT_FALSE(u.magnet->IsActive());
}

TEST_F(PowerupsFixture, MagnetKilledDirectlyIsNotSwitchedBackOnByItsCountdown) {
    Unit u = MakeUnit(1);
    u.powerups->OnPowerupById(kMagnet, false);
    // Kill bypasses the power-ups controller, which is not told that the agent is out. When the 4
    // s run out within the 250 frames, its usual return to the normal radius must not revive the
    // magnet.
    u.magnet->Kill();  // the finisher's way
    Frames(250);
    EXPECT_FALSE(u.magnet->IsActive());
}

TEST_F(PowerupsFixture, UnknownIdIsLoggedAndSkipped) {
    Unit u = MakeUnit(4);
    // The capture has to exist before the call whose error it should catch.
    LogCapture capture;
    u.powerups->OnPowerupById(99, true);
    EXPECT_TRUE(capture.ContainsError("no power-up with id 99"));
    EXPECT_EQ(u.agent->GetPower(), 4);
}

// -- Arithmetic power-ups ------------------------------------------------------

TEST_F(PowerupsFixture, ArithmeticPowerChanges) {
    struct Case {
        int id;
        int power;
        int expected;
    };
    // In turn: 4 + 5 (5.7 truncated) = 9; 4 - 10 = -6, raised to the lowest power, 1; 25 - 10 =
    // 15; and 12 * 2 = 24, although the table's value for that row is 7.
    const Case cases[] = {{kPlus, 4, 9}, {kMinus, 4, 1}, {kMinus, 25, 15}, {kDouble, 12, 24}};
    for (const Case& c : cases) {
        // A new unit for each case, because a running countdown would block a second power-up of
        // the same type.
        Unit u = MakeUnit(c.power);
        u.powerups->OnPowerupById(c.id, false);
        EXPECT_EQ(u.agent->GetPower(), c.expected) << "id " << c.id << " on power " << c.power;
    }
}

TEST_F(PowerupsFixture, RepeatWhileRunningAddsNothing) {
    Unit u = MakeUnit(4);
    u.powerups->OnPowerupById(kPlus, false);
    u.powerups->OnPowerupById(kPlus, false);
    // The second call falls within the 1 s countdown of the first, so the power is 4 + 5 and not 4
    // + 10. After 55 frames (1.1 s) the same id works again and gives 14.
    EXPECT_EQ(u.agent->GetPower(), 9);
    Frames(55);
    u.powerups->OnPowerupById(kPlus, false);
    EXPECT_EQ(u.agent->GetPower(), 14);
}

TEST_F(PowerupsFixture, StartBoosterByTypeHasNoCountdownAndShowsNoLastingEffect) {
    Unit u = MakeUnit(3);
    GameObject* effect = GameObject::Create("PlusEffect");
    u.powerups->effects = {{Ref<GameObject>(effect), {}, Type::MathPlus}};
    effect->SetActive(false);
    // The amount comes from the argument, not from the settings: 3 + 4 = 7. The later call by id
    // adds the table's 5, giving 12, and it is that one which switches the effect object on.
    u.powerups->OnPowerupByType(Type::MathPlus, 4);
    EXPECT_EQ(u.agent->GetPower(), 7);
    EXPECT_FALSE(effect->activeSelf());
    u.powerups->OnPowerupByType(Type::Speed, 4);  // only plus and doubling
    EXPECT_FLOAT_EQ(u.body->GetSpeedBonus(), 0.0f);
    u.powerups->OnPowerupById(kPlus, false);  // no countdown blocks it
    EXPECT_EQ(u.agent->GetPower(), 12);
    EXPECT_TRUE(effect->activeSelf());
}

// -- Magnet --------------------------------------------------------------------

TEST_F(PowerupsFixture, MagnetPullsGreyToysAndPickupsInRadiusOnly) {
    Unit u = MakeUnit(1);
    Transform* near = MakeItem(Vector3(0.8f, 0, 0));
    Transform* far = MakeItem(Vector3(3.0f, 0, 0));
    toys->RegisterOrb(near);
    toys->RegisterOrb(far);
    // It lies 5 above the agent but 0.5 away on the ground, so it is within reach, while the toy
    // at 3 is not.
    Transform* pickup = MakePickup(Vector3(0, 5, 0.5f), kSpeed);  // height does not count
    Frames(1);
    EXPECT_EQ(OwnerOf(near), u.agent->transform());
    EXPECT_EQ(OwnerOf(pickup), u.agent->transform());
    EXPECT_EQ(OwnerOf(far), nullptr);
    const float before = near->position().x;
    Frames(3);
    EXPECT_LT(near->position().x, before);  // pulled toward the agent
    EXPECT_FLOAT_EQ(far->position().x, 3.0f);
}

TEST_F(PowerupsFixture, RadiusFollowsTheAgentsScaleAndTheMagnetPowerup) {
    Unit u = MakeUnit(1);
    u.magnet->useTransformScale = true;
    u.agent->transform()->SetLocalScale(Vector3(2, 2, 2));
    // The radius is worked out again on a power change, so the new scale has to be set before this
    // call.
    u.magnet->OnUnitPowerChange();
    EXPECT_FLOAT_EQ(u.magnet->CurrentRadius(), 2.0f);
    u.powerups->OnPowerupById(kMagnet, false);
    EXPECT_FLOAT_EQ(u.magnet->CurrentRadius(), 4.0f);
    // 3.5 lies between the normal radius of 2 and the power-up's 4, so the toy is caught only
    // because the large radius is in use.
    Transform* toy = MakeItem(Vector3(3.5f, 0, 0));
    toys->RegisterOrb(toy);
    Frames(1);
    EXPECT_EQ(OwnerOf(toy), u.agent->transform());
}

TEST_F(PowerupsFixture, ItemHeldByOneMagnetIsNotTakenByAnother) {
    Unit a = MakeUnit(1, Vector3(-0.5f, 0, 0));
    Unit b = MakeUnit(1, Vector3(0.5f, 0, 0));
    // The toy is 0.5 from both agents, so distance does not decide; the unit made first is
    // expected to win.
    Transform* toy = MakeItem(Vector3(0, 0, 0));
    toys->RegisterOrb(toy);
    Frames(1);
    EXPECT_EQ(OwnerOf(toy), a.agent->transform());
    EXPECT_FALSE(b.magnet->magnet->HasTarget(toy));
    // Collected by the other agent: the holder lets go first.
    b.magnet->FreeTarget(toy);
    // The call went to b, which did not hold the toy, yet a must lose both the ownership and its
    // target entry. If one of the two stayed behind, the magnet and the item would disagree about
    // who holds it.
    EXPECT_EQ(OwnerOf(toy), nullptr);
    EXPECT_FALSE(a.magnet->magnet->HasTarget(toy));
}

// A resting item leaves no trail: it shows only while a magnet pulls it.
TEST_F(PowerupsFixture, AnItemsTrailShowsOnlyWhileAMagnetPullsIt) {
    Unit a = MakeUnit(1, Vector3(-0.5f, 0, 0));
    GameObject* go = GameObject::Create("Toy");
    // Inactive until the trail is assigned, so that the item already knows its trail when it wakes
    // and can switch it off.
    go->SetActive(false);
    auto* trail = go->AddComponent<TrailRenderer>();
    go->AddComponent<PickableItem>()->trail = trail;
    go->SetActive(true);
    EXPECT_FALSE(trail->enabled());
    toys->RegisterOrb(go->transform());
    Frames(1);
    ASSERT_EQ(OwnerOf(go->transform()), a.agent->transform());
    EXPECT_TRUE(trail->enabled());
    a.magnet->FreeTarget(go->transform());
    EXPECT_FALSE(trail->enabled());
}

TEST_F(PowerupsFixture, KillAndActivateFreeHeldItemsForOtherMagnets) {
    Unit a = MakeUnit(1, Vector3(-0.5f, 0, 0));
    Unit b = MakeUnit(1, Vector3(0.5f, 0, 0));
    Transform* toy = MakeItem(Vector3(0, 0, 0));
    toys->RegisterOrb(toy);
    Frames(1);
    ASSERT_EQ(OwnerOf(toy), a.agent->transform());
    a.magnet->Kill();
    EXPECT_EQ(OwnerOf(toy), nullptr);
    // Letting go does not hand the toy over; b takes it during the next frame.
    Frames(1);
    EXPECT_EQ(OwnerOf(toy), b.agent->transform());
    // No frame follows before the checks, so the magnet has no chance to catch the toy again.
    b.magnet->SwitchToMaxRadius();  // Activate lets go too
    EXPECT_EQ(OwnerOf(toy), nullptr);
    EXPECT_TRUE(b.magnet->magnet->GetTargets().empty());
}

// -- Pickups -------------------------------------------------------------------

TEST_F(PowerupsFixture, PickupIsAwardedOnceAndReleasedByMagnets) {
    // The taker stands 10 away, out of its magnet's reach, so the pickup is held by one agent and
    // collected by another.
    Unit taker = MakeUnit(4, Vector3(10, 0, 0));
    Unit holder = MakeUnit(1);
    Transform* pickup = MakePickup(Vector3(0.3f, 0, 0), kPlus);
    Frames(1);
    ASSERT_EQ(OwnerOf(pickup), holder.agent->transform());
    EXPECT_EQ(coins->GetCoinsRemaining(), 1);
    // The award goes to the agent passed in, whoever is pulling the item, and the holder's magnet
    // must let go of it.
    coins->CollectCoin(pickup, taker.agent->transform());
    EXPECT_EQ(taker.agent->GetPower(), 9);
    EXPECT_EQ(coins->GetCoinsRemaining(), 0);
    EXPECT_EQ(OwnerOf(pickup), nullptr);
    EXPECT_TRUE(pickup->gameObject()->GetComponent<Coin>()->IsCollected());
    Frames(60);  // the plus countdown is over, so only the idle check guards
    coins->CollectCoin(pickup, taker.agent->transform());
    coins->CollectCoin(pickup, holder.agent->transform());
    EXPECT_EQ(taker.agent->GetPower(), 9);
    EXPECT_EQ(holder.agent->GetPower(), 1);
}

TEST_F(PowerupsFixture, PlayerPickupRaisesChannelAndCallback) {
    Unit player = MakeUnit(1);
    ASSERT_TRUE(player.agent->IsPlayer());
    auto* channel = Make<ScriptableEvent>("OnPlayerTakeCoin");
    ChannelProbe probe;
    channel->Subscribe(&probe);
    Transform* pickup = MakePickup(Vector3(20, 0, 0), kSpeed);
    Coin* coin = pickup->gameObject()->GetComponent<Coin>();
    // The channel is a shared asset and the callback belongs to this one pickup; a single
    // collection by the player must raise each of them once.
    coin->onPlayerTakeCoinEvent = channel;
    int callbacks = 0;
    coin->onPlayerTakeCoinCallback.AddListener([&callbacks] { ++callbacks; });
    coins->CollectCoin(pickup, player.agent->transform());
    EXPECT_EQ(probe.raises, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(player.body->GetSpeedBonus(), 3.0f);
    // The probe lives on the stack while the channel stays registered, so it must be taken off
    // before the test returns.
    channel->Unsubscribe(&probe);
}

TEST_F(PowerupsFixture, SceneWakeClearsThePickupRegistry) {
    Unit u = MakeUnit(1);
    MakePickup(Vector3(30, 0, 0), kSpeed);
    ASSERT_EQ(coins->GetCoinsRemaining(), 1);
    GameObject* wiring = GameObject::Create("Wiring");
    // The component clears the registry when it wakes, so coinsController has to be set before the
    // object becomes active.
    wiring->SetActive(false);
    wiring->AddComponent<CoinsControllerMono>()->coinsController = coins;
    wiring->SetActive(true);
    EXPECT_EQ(coins->GetCoinsRemaining(), 0);
    // The wake drops the collectors along with the pickups, so agents have to register after it.
    EXPECT_FALSE(coins->IsCoinCollector(u.agent));
}

TEST_F(PowerupsFixture, OnlyThePlayersPowerupsReachTheBoosterDisplay) {
    auto* booster = Make<ScriptableEvent>("PlayerBoosterEvent");
    ChannelProbe probe;
    booster->Subscribe(&probe);
    // The order matters: the player is the unit made first, and the bot must come second.
    Unit player = MakeUnit(1);
    Unit bot = MakeUnit(1, Vector3(20, 0, 0));
    player.powerups->playerBoosterEvent = booster;
    bot.powerups->playerBoosterEvent = booster;
    Transform* pickup = MakePickup(Vector3(40, 0, 0), kSpeed);
    coins->CollectCoin(pickup, bot.agent->transform());
    // This shows that the bot did get its power-up, so the zero raises below mean the display was
    // skipped and not that the pickup failed.
    EXPECT_FLOAT_EQ(bot.body->GetSpeedBonus(), 3.0f);
    EXPECT_EQ(probe.raises, 0);
    player.powerups->OnPowerupById(kMagnet, false);
    EXPECT_EQ(probe.raises, 1);
    EXPECT_EQ(probe.lastInt, static_cast<int>(Type::Magnet));
    booster->Unsubscribe(&probe);
}

TEST_F(PowerupsFixture, ArithmeticPickupDrawsItsIdAndLabel) {
    // The label drops the fraction just as the power change does: 5.7 shows as +5. Types without
    // arithmetic get the bare number.
    EXPECT_EQ(MathPowerup::LabelOf(static_cast<int>(Type::MathPlus), 5.7f), "+5");
    EXPECT_EQ(MathPowerup::LabelOf(static_cast<int>(Type::MathMinus), 10.0f), "-10");
    EXPECT_EQ(MathPowerup::LabelOf(static_cast<int>(Type::MathMultiply), 2.0f), "x2");
    EXPECT_EQ(MathPowerup::LabelOf(static_cast<int>(Type::Speed), 3.0f), "3");

    Transform* pickup = MakePickup(Vector3(40, 0, 0), kSpeed);
    GameObject* go = pickup->gameObject();
    auto* math = go->AddComponent<MathPowerup>();
    // With one id in the list the random draw has a single possible result, which must replace the
    // kSpeed set by MakePickup.
    math->ids = {kDouble};
    math->powerup = go->GetComponent<Coin>();
    math->settings = settings;
    Frames(1);
    EXPECT_EQ(go->GetComponent<Coin>()->powerupId, kDouble);

    auto* empty = go->AddComponent<MathPowerup>();
    LogCapture capture;
    Frames(1);
    EXPECT_TRUE(capture.ContainsError("no power-up ids"));
    (void)empty;
}

// -- Spawner -------------------------------------------------------------------

TEST_F(PowerupsFixture, SpawnerFillsOnlyFreePointsAndSkipsEmptyTemplateLists) {
    auto* spawnSettings = Make<PowerupSpawnerSettings>("PickupSpawnSettings");
    GameObject* pickupTemplate = GameObject::CreateDetached("PickupTemplate");
    spawnSettings->templates = {{1, Ref<GameObject>(pickupTemplate)}};
    GameObject* level = GameObject::Create("Level");
    auto* spawner = level->AddComponent<PowerupsSpawner>();
    spawner->settings = spawnSettings;
    for (int i = 0; i < 4; ++i) {
        GameObject* point = GameObject::Create("Point");
        spawner->spawnPoints.emplace_back(point->transform());
    }
    // The count is limited by the free points, and since each point now holds a pickup the second
    // call finds none left.
    EXPECT_EQ(spawner->Spawn(0), 4);  // objectsCount 5, 4 points
    EXPECT_EQ(spawner->Spawn(2), 0);

    auto* empty = Make<PowerupSpawnerSettings>("EmptySpawnSettings");
    spawner->settings = empty;
    // A new free point makes sure that the 0 below is due to the empty template list and not to a
    // lack of room.
    spawner->spawnPoints.emplace_back(GameObject::Create("Point")->transform());
    LogCapture capture;
    EXPECT_EQ(spawner->Spawn(1), 0);
    EXPECT_TRUE(capture.ContainsError("no template"));
}

}  // namespace
