/*
 * Tests how PlayerData loads, repairs, changes and saves a player's progress and tells its
 * listeners. The fixture makes an in-memory store the current one and builds a small catalogue of
 * skins, colours and upgrade ladders for the profile. It doesn't load the profile: a test seeds
 * the store with raw values and then calls LoadData, or loads the defaults and goes on from there.
 * Results are read from the profile's fields, the store's current values and the snapshot of what
 * was flushed. One test swaps in a SQLite file to see what survives a reopen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Behaviour.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/PlayerLevelups.h"
#include "progress/ProfileRepair.h"
#include "core/StringUtils.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitLevelups.h"
#include "progress/UnitMaterialData.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Param = PlayerLevelups::PlayerParameterType;

// Counts the changes it hears; optionally acts on the first one.
class CountingListener : public Behaviour, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(CountingListener, Behaviour)
public:
    std::vector<std::pair<PlayerData::DataType, int>> heard;
    std::function<void()> onHear;
    void OnPlayerDataChanged(PlayerData*, PlayerData::DataType dataType, int amount) override {
        // Recorded before the action runs, so the call that sets off the action is counted as
        // well.
        heard.emplace_back(dataType, amount);
        if (onHear) {
            // Moved to a local and cleared before the call, so the action runs once even if it
            // causes another change that comes back here. The explicit null is needed because a
            // moved-from std::function has no guaranteed state.
            auto action = std::move(onHear);
            onHear = nullptr;
            action();
        }
    }
};

class PlayerDataTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new store for each test, so nothing written by one is seen by the next. The member
        // keeps the concrete type because the tests also ask for the flushed snapshot and the
        // unsaved state.
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);

        skins = Make<SkinsCollection>("SkinsCollection");
        // The catalogue holds skins 2, 3 and 5, with 2 as the default. The gaps matter: id 9, used
        // below, is a skin that can be stored but doesn't exist.
        skins->defaultSkinId = 2;
        for (int id : {2, 3, 5}) {
            UnitSkinData skin;
            skin.id = id;
            skin.unlockAdsCount = 2;
            skins->skins.push_back(skin);
        }
        colours = Make<MaterialsCollection>("MaterialsCollection");
        // Three colours, so the valid colour ids are the indexes 0 to 2.
        for (int i = 0; i < 3; ++i)
            colours->materials.push_back(Ref<UnitMaterialData>(Make<UnitMaterialData>("Colour" + std::to_string(i))));
        levelups = Make<PlayerLevelups>("PlayerLevelups");
        for (int type = 0; type < PlayerLevelups::PARAMETERS_COUNT; ++type) {
            PlayerLevelups::ParameterBalance balance;
            balance.playerParameterType = static_cast<Param>(type);
            // A row holds the level, the price of going on from it, and its power. Level 1 to 2
            // costs 100 and level 2 has power 20; the tests below rely on both.
            balance.levels = {{1, 100, 10}, {2, 200, 20}, {3, 0, 30}};  // three levels, the last one the top
            levelups->balance.push_back(balance);
        }
        ladder = Make<UnitLevelups>("UnitLevelups");
        // A step holds the price of leaving a level, so two steps make three levels: 100 takes the
        // unit from 1 to 2, 250 from 2 to 3.
        ladder->levels = {{100, {UnitLevelups::UnitParameterType::SpeedPowerupDuration, 3.5f}},
                          {250, {UnitLevelups::UnitParameterType::SpeedPowerupDuration, 4.0f}}};  // top: level 3
        profile = Make<PlayerData>("PlayerData");
        profile->unitLevelups = Ref<UnitLevelups>(ladder);
        profile->skinsCollection = Ref<SkinsCollection>(skins);
        profile->materialsCollection = Ref<MaterialsCollection>(colours);
        profile->playerLevelups = Ref<PlayerLevelups>(levelups);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the store is taken away before the engine fixture is torn down.
        KeyValueStore::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    // Builds an asset, names it and hands its ownership to Assets. The raw pointer is taken before
    // the move, since the unique_ptr is null afterwards; the caller may use the pointer but must
    // not delete it.
    template <class T>
    T* Make(const std::string& name) {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        T* raw = asset.get();
        Assets::Register(name, std::move(asset));
        return raw;
    }
    // Gives each listener a GameObject of its own, so a test can destroy one through its
    // gameObject() without touching the others.
    CountingListener* MakeListener(const std::string& name) {
        return GameObject::Create(name)->AddComponent<CountingListener>();
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    SkinsCollection* skins = nullptr;
    MaterialsCollection* colours = nullptr;
    PlayerLevelups* levelups = nullptr;
    UnitLevelups* ladder = nullptr;
    PlayerData* profile = nullptr;
};

TEST_F(PlayerDataTest, FreshStoreLoadsDefaultsAndSavesOwnedSkinAndColour) {
    LogCapture capture;
    profile->LoadData();
    EXPECT_EQ(profile->Coins, 150);
    EXPECT_EQ(profile->CurrentWin, 1);
    EXPECT_EQ(profile->CurrentAttempt, 1);
    EXPECT_EQ(profile->CurrentLevel, 0);
    EXPECT_EQ(profile->CurrentPlace, 10000);
    EXPECT_EQ(profile->UnitLevel, 1);
    EXPECT_EQ(profile->PlayerName, "Player");
    EXPECT_EQ(profile->GetUpgradesLevels(), std::vector<int>(4, 1));
    EXPECT_EQ(profile->OwnedSkins, std::vector<int>{2});
    EXPECT_EQ(profile->CurrentSkinId, 2);
    EXPECT_EQ(profile->OwnedColors, std::vector<int>{0});
    EXPECT_EQ(profile->TorsoMaterialId, 0);
    EXPECT_FALSE(profile->AppRated);
    EXPECT_FALSE(profile->TutorialCompleted);
    EXPECT_EQ(profile->SkinsAdsCount.size(), 3u);
    // An empty store is a normal start, not a repair, so the defaults load without an error line.
    EXPECT_FALSE(capture.ContainsError(""));

    // The first load writes the owned lists and worn items, and flushes them.
    const auto& saved = store->SavedSnapshot();
    EXPECT_TRUE(saved.count("owned_skins"));
    EXPECT_TRUE(saved.count("current_skin"));
    EXPECT_TRUE(saved.count("owned_colors"));
    EXPECT_TRUE(saved.count("torso_material"));
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetString("owned_skins"), "2");
    EXPECT_EQ(store->GetString("owned_colors"), "0");
}

// Covers values below, above and inside their range. A level of 9 comes down to the top, 3, and -4
// goes up to 1, while a colour outside 0 to 2 becomes 0 instead of the nearest id. The rows
// already in range show that a good value is neither changed nor logged.
TEST_F(PlayerDataTest, OutOfRangeStoredValuesAreRepairedAndWritten) {
    struct Case {
        const char* key;
        int stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {"upgrades_lvl_0", 0, 1},   {"upgrades_lvl_1", -4, 1}, {"upgrades_lvl_2", 9, 3},
        {"upgrades_lvl_3", 3, 3},   {"torso_material", 7, 0},  {"torso_material", -1, 0},
        {"torso_material", 2, 2},   {"place", 0, 1},           {"place", -5, 1},
        {"place", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // The rows share one profile and one store, so the last row's keys must go before the next
        // value is seeded.
        store->DeleteAll();
        // With all three colours owned, the range is the only thing a torso_material row can fail.
        store->SetString("owned_colors", "0_1_2");
        store->SetInt(c.key, c.stored);
        LogCapture capture;
        profile->LoadData();
        int loaded = 0;
        const std::string key = c.key;
        if (key == "torso_material") loaded = profile->TorsoMaterialId;
        else if (key == "place") loaded = profile->CurrentPlace;
        else loaded = profile->GetUpgradesLevels()[static_cast<size_t>(key.back() - '0')];
        EXPECT_EQ(loaded, c.expected);
        EXPECT_EQ(store->GetInt(c.key), c.expected);
        // Checked for the good rows too: the seeded key must be in the flushed snapshot after the
        // load, repaired or not.
        EXPECT_EQ(store->SavedSnapshot().count(c.key) == 1, true) << "the repair is flushed";
        EXPECT_EQ(capture.ContainsError(""), c.stored != c.expected);
    }
}

TEST_F(PlayerDataTest, NonsenseAndOverflowingStoredValuesAreRepairedOnceAndWrittenBack) {
    constexpr int kLimit = ProfileRepair::kCountLimit;
    // A row seeds the store through a function because the wrong type is often the point: coins
    // may be stored as text or as a float as well as an int.
    struct Case {
        const char* key;
        std::function<void(KeyValueStore&)> store;
        std::function<std::string(const PlayerData&)> loaded;
        std::string expected;
    };
    // Turns a pointer to an int member into a function that prints that member, so that numbers,
    // lists and names can all be compared as text.
    auto number = [](int PlayerData::*field) {
        return [field](const PlayerData& p) { return std::to_string(p.*field); };
    };
    auto list = [](std::vector<int> PlayerData::*field) {
        return [field](const PlayerData& p) { return StringUtils::IntListToString(p.*field); };
    };
    // Each row needs exactly one repair. Text such as NaN, or a float too large for an int, falls
    // back to the default, while the text 1234 keeps its value and still counts as a repair.
    // Counters that are too large stop at kLimit. Id lists lose unknown and repeated ids, so
    // 3_-2_3_5_5 becomes 3_5. A name loses its control and direction characters, and one with
    // nothing left becomes Player.
    const std::vector<Case> cases = {
        {"coins", [](KeyValueStore& s) { s.SetString("coins", "NaN"); }, number(&PlayerData::Coins), "150"},
        {"coins", [](KeyValueStore& s) { s.SetString("coins", "1234"); }, number(&PlayerData::Coins), "1234"},
        {"coins", [](KeyValueStore& s) { s.SetFloat("coins", 1e30f); }, number(&PlayerData::Coins), "150"},
        {"unit_lvl", [](KeyValueStore& s) { s.SetString("unit_lvl", "NaN"); }, number(&PlayerData::UnitLevel), "1"},
        {"current_lvl", [](KeyValueStore& s) { s.SetInt("current_lvl", 2147483600); },
         number(&PlayerData::CurrentLevel), std::to_string(kLimit)},
        {"current_attempt", [](KeyValueStore& s) { s.SetInt("current_attempt", 2147483647); },
         number(&PlayerData::CurrentAttempt), std::to_string(kLimit)},
        {"current_win", [](KeyValueStore& s) { s.SetInt("current_win", -3); }, number(&PlayerData::CurrentWin), "1"},
        {"total_ads_viewed", [](KeyValueStore& s) { s.SetInt("total_ads_viewed", -1); },
         number(&PlayerData::TotalAdsViewed), "0"},
        {"owned_colors", [](KeyValueStore& s) { s.SetString("owned_colors", "0_7_-1_2"); },
         list(&PlayerData::OwnedColors), "0_2"},
        {"owned_skins", [](KeyValueStore& s) { s.SetString("owned_skins", "3_-2_3_5_5"); },
         list(&PlayerData::OwnedSkins), "3_5"},
        {"player_name", [](KeyValueStore& s) { s.SetString("player_name", "Evil\nName\u202E\u2066\x07"); },
         [](const PlayerData& p) { return p.PlayerName; }, "EvilName"},
        {"player_name", [](KeyValueStore& s) { s.SetString("player_name", "\r\n"); },
         [](const PlayerData& p) { return p.PlayerName; }, "Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" -> ") + c.expected);
        store->DeleteAll();
        // Skin 3 is in the catalogue and in the stored list of the owned_skins row, so that row
        // ends as 3_5 without the default skin being added.
        store->SetInt("current_skin", 3);
        c.store(*store);
        {
            // The inner block ends this capture before the next one starts, so the errors of the
            // two loads are counted apart.
            LogCapture capture;
            profile->LoadData();
            EXPECT_EQ(c.loaded(*profile), c.expected);
            EXPECT_EQ(capture.ErrorCount(), 1u) << "repaired once, logged once";
            EXPECT_TRUE(capture.ContainsError(std::string("PlayerData: stored ") + c.key));
            EXPECT_EQ(store->SavedSnapshot().count(c.key), 1u) << "the repair is written back";
        }
        // A second load of the same store shows that the repaired value was really written: a
        // repair made only in memory would be found and logged again.
        LogCapture again;
        profile->LoadData();
        EXPECT_EQ(c.loaded(*profile), c.expected);
        EXPECT_EQ(again.ErrorCount(), 0u) << "the next load finds it clean";
    }
}

// Coins and orbs stop at the ends of the int range, while level, win and attempt stop at the lower
// kCountLimit, the same limit that a load applies to stored values.
TEST_F(PlayerDataTest, CountersStopAtTheirLimitInsteadOfWrapping) {
    profile->LoadData();
    profile->Coins = INT_MAX;
    profile->AddCoins(500, true);
    EXPECT_EQ(profile->Coins, INT_MAX);
    EXPECT_EQ(store->GetInt("coins"), INT_MAX);
    // Only 10 above the minimum, so spending 100 would pass it; the balance stops at INT_MIN.
    // SpendCoins doesn't refuse a sum larger than the balance.
    profile->Coins = INT_MIN + 10;
    profile->SpendCoins(100);
    EXPECT_EQ(profile->Coins, INT_MIN);

    profile->CurrentLevel = ProfileRepair::kCountLimit;
    profile->OnGameLevelStart();
    EXPECT_EQ(profile->CurrentLevel, ProfileRepair::kCountLimit);
    profile->CurrentWin = ProfileRepair::kCountLimit;
    profile->OnWin();
    EXPECT_EQ(profile->CurrentWin, ProfileRepair::kCountLimit);
    profile->CurrentAttempt = ProfileRepair::kCountLimit;
    profile->OnLose();
    EXPECT_EQ(profile->CurrentAttempt, ProfileRepair::kCountLimit);
    profile->TotalOrbsCollected = INT_MAX - 1;
    profile->AddOrbsCollected(1000);
    EXPECT_EQ(profile->TotalOrbsCollected, INT_MAX);
}

TEST_F(PlayerDataTest, ANameFromOutsideLosesControlAndDirectionCharacters) {
    profile->LoadData();
    profile->SetPlayerName("Ro\u202Ebin\t");
    EXPECT_EQ(profile->PlayerName, "Robin");
    // Differs from a load, where a stored name with nothing left becomes Player: here there is a
    // current name to keep.
    profile->SetPlayerName("\n\u2067");
    EXPECT_EQ(profile->PlayerName, "Robin") << "nothing left: the old name stays";
}

TEST_F(PlayerDataTest, MalformedIdListsKeepTheGoodPieces) {
    // The piece x and the empty pieces after the last id are dropped one by one, leaving 3 and 5;
    // one bad piece doesn't cost the player the whole list.
    store->SetString("owned_skins", "3_x_5__");
    store->SetString("owned_colors", "1_?_2");
    // Wearing an owned skin keeps the default skin out of the expected list.
    store->SetInt("current_skin", 3);
    LogCapture capture;
    profile->LoadData();
    EXPECT_EQ(profile->OwnedSkins, (std::vector<int>{3, 5}));
    EXPECT_EQ(profile->OwnedColors, (std::vector<int>{1, 2}));
    EXPECT_EQ(profile->CurrentSkinId, 3);
}

// An empty owned list is filled with colour 0, yet the worn colour 2 is kept although it isn't in
// that list. A worn colour has to be within the catalogue, not among the owned ones.
TEST_F(PlayerDataTest, StoredWornColourStaysWhenTheOwnedListIsEmpty) {
    store->SetInt("torso_material", 2);
    profile->LoadData();
    EXPECT_EQ(profile->OwnedColors, std::vector<int>{0});
    EXPECT_EQ(profile->TorsoMaterialId, 2);
    EXPECT_EQ(store->GetInt("torso_material"), 2);
}

TEST_F(PlayerDataTest, WornSkinMissingFromCatalogueFallsBackToDefault) {
    // Skin 9 is both owned and worn but not in the catalogue. The load drops it, puts on the
    // default skin 2 and adds that to the owned list, which gives 3_2.
    store->SetString("owned_skins", "3_9");
    store->SetInt("current_skin", 9);
    profile->LoadData();
    EXPECT_EQ(profile->CurrentSkinId, 2);
    EXPECT_EQ(profile->OwnedSkins, (std::vector<int>{3, 2}));
    EXPECT_EQ(store->GetString("owned_skins"), "3_2");
}

// The steps build on each other, so their order matters: coins go from 150 to 50 and then to 80,
// and the later checks use the state left by the earlier ones.
TEST_F(PlayerDataTest, OperationsWriteTheirKeys) {
    profile->LoadData();
    profile->SetCurrentPlace(0);
    EXPECT_EQ(store->GetInt("place"), 1);
    profile->SetCurrentPlace(-5);
    EXPECT_EQ(store->GetInt("place"), 1);
    profile->SetCurrentPlace(2);
    EXPECT_EQ(store->GetInt("place"), 2);

    profile->SpendCoins(100);
    EXPECT_EQ(profile->Coins, 50);
    // Counts the times coins were spent, not the coins: one purchase of 100 adds 1.
    EXPECT_EQ(profile->SoftSpentCount, 1);
    EXPECT_EQ(profile->SoftGainedCount, 0);
    EXPECT_EQ(store->GetInt("coins"), 50);

    // Removes the key written by SpendCoins, so that finding it again would show that AddCoins had
    // written the balance.
    store->DeleteKey("coins");
    profile->AddCoins(30, false);
    EXPECT_EQ(profile->Coins, 80);
    EXPECT_EQ(profile->SoftGainedCount, 1);
    EXPECT_FALSE(store->HasKey("coins")) << "a gain without saveProgress writes only the gained count";
    EXPECT_EQ(store->GetInt("soft_gained_count"), 1);

    profile->AddSkin(3);
    profile->AddSkin(3);
    // AddSkin doesn't look for duplicates, so 3 is listed twice, and the skin added last is also
    // put on. A later load would drop the repeated id.
    EXPECT_EQ(store->GetString("owned_skins"), "2_3_3");
    EXPECT_EQ(store->GetInt("current_skin"), 3);

    // An empty name is ignored: the old one stays and no key is written.
    profile->SetPlayerName("");
    EXPECT_EQ(profile->PlayerName, "Player");
    EXPECT_FALSE(store->HasKey("player_name"));
    profile->SetPlayerName("Robin");
    EXPECT_EQ(store->GetString("player_name"), "Robin");

    profile->OnWin();
    EXPECT_EQ(store->GetInt("current_win"), 2);
    EXPECT_EQ(store->GetInt("current_attempt"), 1);
    profile->OnLose();
    EXPECT_EQ(store->GetInt("current_attempt"), 2);

    profile->OnAdsForSkinWatched(5);
    EXPECT_FALSE(profile->IsSkinOwned(5));
    profile->OnAdsForSkinWatched(5);
    EXPECT_TRUE(profile->IsSkinOwned(5)) << "two adverts unlock the skin";
    EXPECT_EQ(store->GetInt("skin_5_ads"), 2);

    profile->Levelup(Param::StartPower);
    EXPECT_EQ(store->GetInt("upgrades_lvl_3"), 2);
    EXPECT_EQ(profile->GetPlayerLevel(Param::StartPower).levelPower, 20);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(PlayerDataTest, SavedValuesSurviveReopenAndUnsavedOnesDoNot) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file; the remove below clears one left by an earlier run.
    const std::string path = ::testing::TempDir() + "/playerdata-" + std::to_string(::getpid()) + ".db";
    std::remove(path.c_str());
    {
        std::shared_ptr<KeyValueStore> sqlite = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(sqlite);
        KeyValueStore::SetCurrent(sqlite);
        profile->LoadData();
        profile->AddCoins(25, true);      // flushed (the gained count flushes)
        profile->OnGameLevelStart();      // flushed
        profile->SetPlayerName("Robin");  // flushed
        profile->Levelup(Param::OfflineCoins);
        // Written but never flushed: lost when the process ends here.
        profile->Coins = 999;
        // With false the value is written to the store but not flushed. This must come last, since
        // a later flushing call could save these values too.
        profile->SaveCoins(false);
        profile->TotalOrbsCollected = 42;
        profile->SaveTotalOrbs(false);
        // Replaces the current store so that this reference to the SQLite one is dropped; the
        // local one goes at the end of the block, before the file is opened again.
        KeyValueStore::SetCurrent(std::make_shared<MemoryKeyValueStore>());
    }
    std::shared_ptr<KeyValueStore> reopened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(reopened);
    KeyValueStore::SetCurrent(reopened);
    profile->LoadData();
    // The default 150 plus the flushed gain of 25; the unflushed 999 is gone.
    EXPECT_EQ(profile->Coins, 175);
    EXPECT_EQ(profile->CurrentLevel, 1);
    EXPECT_EQ(profile->PlayerName, "Robin");
    EXPECT_EQ(profile->GetUpgradesLevels()[2], 2);
    EXPECT_EQ(profile->OwnedSkins, std::vector<int>{2}) << "the first load's skin was saved, not added again";
    EXPECT_EQ(profile->TotalOrbsCollected, 0);
    EXPECT_FALSE(reopened->HasKey("total_orbs"));
    // Both references held here are let go before the file is removed: the current store is
    // replaced, then the local pointer is reset.
    KeyValueStore::SetCurrent(std::make_shared<MemoryKeyValueStore>());
    reopened.reset();
    std::remove(path.c_str());
}

TEST_F(PlayerDataTest, ListenersHearChangesOnceEach) {
    profile->LoadData();
    CountingListener* a = MakeListener("A");
    profile->AddListener(a);
    // Adding the same listener again has no effect, as the single entry per change below shows.
    profile->AddListener(a);
    profile->AddCoins(-30, true);
    profile->Levelup(Param::SpeedPowerupDuration);
    profile->UnitLevelUp();
    profile->GainEXP(5, true);
    // Only the coin change carries its amount; the others report 0, even the gain of 5 experience.
    // The negative gain is announced as -30 but not counted in SoftGainedCount.
    const std::vector<std::pair<PlayerData::DataType, int>> expected = {{PlayerData::DataType::Cash, -30},
                                                                        {PlayerData::DataType::PlayerLevelup, 0},
                                                                        {PlayerData::DataType::UnitLevel, 0},
                                                                        {PlayerData::DataType::Exp, 0}};
    EXPECT_EQ(a->heard, expected);
    EXPECT_EQ(profile->SoftGainedCount, 0);
    profile->RemoveListener(a);
    profile->AddCoins(1, false);
    EXPECT_EQ(a->heard.size(), 4u);
}

TEST_F(PlayerDataTest, DestroyedListenerIsNeverCalled) {
    profile->LoadData();
    CountingListener* first = MakeListener("First");
    CountingListener* second = MakeListener("Second");
    CountingListener* third = MakeListener("Third");
    profile->AddListener(first);
    profile->AddListener(second);
    profile->AddListener(third);

    // Destroyed before the change.
    Object::DestroyImmediate(third->gameObject());
    profile->AddCoins(1, false);
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_EQ(second->heard.size(), 1u);
    // The destroyed listener is out of the list without a call to RemoveListener.
    EXPECT_FALSE(profile->HasListener(third));

    // Destroyed by an earlier listener during the walk; and a listener that
    // unregisters itself while being told does not upset the walk.
    first->onHear = [this, first, second] {
        profile->RemoveListener(first);
        Object::DestroyImmediate(second->gameObject());
    };
    profile->AddCoins(1, false);
    // The first listener hears this change and then removes itself. The second can't be asked what
    // it heard, because it no longer exists; the walk has to get past it without calling it.
    EXPECT_EQ(first->heard.size(), 2u);
    // One more change shows that the removal made during the walk lasted: the count stays at 2.
    profile->AddCoins(1, false);
    EXPECT_EQ(first->heard.size(), 2u);
}

// The shop's purchase flow on the profile: availability at exactly the
// price, the top of a ladder, and the level-up that must not pass it.
TEST_F(PlayerDataTest, UpgradesSellUpToTheTopOfTheirLadders) {
    profile->LoadData();
    profile->Coins = 100;  // exactly the price of level 2
    EXPECT_TRUE(profile->IsUpgradeAvailable(Param::StartPower));
    profile->Coins = 99;
    EXPECT_FALSE(profile->IsUpgradeAvailable(Param::StartPower));
    // Levelup doesn't look at the balance: it works here with 99 coins, below the price. Checking
    // IsUpgradeAvailable first is up to the caller.
    profile->Levelup(Param::StartPower);
    profile->Levelup(Param::StartPower);
    EXPECT_EQ(profile->GetUpgradesLevels()[3], 3);
    profile->Coins = 100000;
    EXPECT_TRUE(profile->GetPlayerLevel(Param::StartPower).IsMaxLevel());
    EXPECT_FALSE(profile->IsUpgradeAvailable(Param::StartPower)) << "the top level is not for sale at any price";
    // Added only now, after the two real level-ups, so it would hear nothing but the refused one.
    // A refused level-up must be silent.
    CountingListener* listener = MakeListener("L");
    profile->AddListener(listener);
    profile->Levelup(Param::StartPower);
    EXPECT_EQ(profile->GetUpgradesLevels()[3], 3) << "no level past the top";
    EXPECT_EQ(store->GetInt("upgrades_lvl_3"), 3);
    EXPECT_TRUE(listener->heard.empty());

    // The unit ladder: 2 steps, top level 3.
    EXPECT_EQ(profile->UnitMaxLevel(), 3);
    profile->Coins = 100;
    EXPECT_TRUE(profile->UpgradeAvailable());
    profile->Coins = 99;
    EXPECT_FALSE(profile->UpgradeAvailable());
    profile->Coins = 100000;
    profile->UnitLevelUp();
    profile->UnitLevelUp();
    EXPECT_EQ(profile->UnitLevel, 3);
    EXPECT_FALSE(profile->UpgradeAvailable()) << "at the top nothing is for sale";
    // Like Levelup, UnitLevelUp does nothing at the top, so the level and its stored value both
    // stay at 3.
    profile->UnitLevelUp();
    EXPECT_EQ(profile->UnitLevel, 3);
    EXPECT_EQ(store->GetInt("unit_lvl"), 3);
}

TEST_F(PlayerDataTest, StoredUnitLevelOutsideTheLadderIsClampedAtLoad) {
    // Pairs of stored and loaded level on a ladder of 1 to 3: 9 comes down to 3, 0 and -4 go up to
    // 1, and 2 is left as it is, with no error logged.
    for (const auto& [stored, loaded] : {std::pair{9, 3}, std::pair{0, 1}, std::pair{-4, 1}, std::pair{2, 2}}) {
        store->SetInt("unit_lvl", stored);
        LogCapture capture;
        profile->LoadData();
        EXPECT_EQ(profile->UnitLevel, loaded) << stored;
        EXPECT_EQ(store->GetInt("unit_lvl"), loaded) << stored;
        // Below the bottom the general repair of stored counters speaks, above
        // the top the ladder's own check: one line either way.
        EXPECT_EQ(capture.ContainsError("stored unit level") || capture.ContainsError("stored unit_lvl"),
                  stored != loaded)
            << stored;
    }
}

}  // namespace
