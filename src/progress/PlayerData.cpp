/*
 * Keeps a player's progress in memory and mirrors it in the key-value store. LoadData comes first:
 * it reads and repairs the stored values, applies the debug overrides and sizes the upgrade list
 * that later calls index. After that, a gameplay call changes a field, writes it through its Save
 * method and, for coins, experience and level-ups, tells the listeners. The finalize flag of a
 * Save method separates writing a key from flushing the store, so several writes can share one
 * flush. Gaining a skin or colour also puts it on.
 */
#include "progress/PlayerData.h"

#include <algorithm>
#include <climits>

#include "core/StringUtils.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Utf8.h"
#include "progress/MaterialsCollection.h"
#include "progress/ProfileRepair.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitLevelups.h"
#include "services/AnalyticsManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

// Registers the wiring, the debug overrides and the methods callable by name. Loaded progress such
// as Coins is not registered; it goes through the key-value store instead.
void PlayerData::Reflect(TypeBuilder<PlayerData>& t) {
    t.PELLMOOR_FIELD(lastTutorialLevel)
        .PELLMOOR_FIELD(firstUpdateLevel)
        .PELLMOOR_FIELD(skinsCollection)
        .PELLMOOR_FIELD(materialsCollection)
        .PELLMOOR_FIELD(playerLevelups)
        .PELLMOOR_FIELD(defaultPlace)
        .PELLMOOR_FIELD(unitLevelups)
        .PELLMOOR_FIELD(debugExp)
        .PELLMOOR_FIELD(debugPlace)
        .PELLMOOR_FIELD(debugLevel)
        .PELLMOOR_FIELD(debugWin)
        .PELLMOOR_FIELD(debugUnitLevel)
        .PELLMOOR_FIELD(debugTorsoId)
        .PELLMOOR_FIELD(debugSkinId)
        .PELLMOOR_FIELD(debugUnlockAllSkins)
        .PELLMOOR_FIELD(debugLevelups)
        .Method("LoadData", &PlayerData::LoadData)
        .Method("SaveData", &PlayerData::SaveData)
        .Method("WipePlayer", &PlayerData::WipePlayer)
        .Method("OnAwake", &PlayerData::OnAwake)
        .Method("OnAdsViewed", &PlayerData::OnAdsViewed)
        .Method("SetAppRated", &PlayerData::SetAppRated);
}

void PlayerData::NotifyListeners(DataType dataType, int amount) {
    // Walks a copy of the live entries; an entry destroyed by an earlier
    // callee is checked again before it is called.
    for (IPlayerDataListener* listener : _listeners.Snapshot())
        if (_listeners.Contains(listener)) listener->OnPlayerDataChanged(this, dataType, amount);
}

// LoadData falls back on this skin when no skin is owned and when the worn one has left the
// catalogue. Without a catalogue it is skin 1.
int PlayerData::DefaultSkinId() const { return skinsCollection ? skinsCollection->GetDefaultSkinId() : 1; }

bool PlayerData::CatalogueHasSkin(int skinId) const {
    if (!skinsCollection) return true;  // nothing to check against
    return skinsCollection->GetSkinById(skinId) != nullptr;
}

// With false this does nothing, and values already written wait in the store for a later flush.
void PlayerData::Flush(bool finalize) {
    if (finalize) KeyValueStore::Current().Save();
}

void PlayerData::LoadData() {
    KeyValueStore& store = KeyValueStore::Current();
    // Every stored value is read through the repair, which mends (once, with
    // one log line, written back) what an edited or damaged file can hold.
    ProfileRepair stored(store);
    constexpr int kCount = ProfileRepair::kCountLimit;
    // A debug value above 0 replaces the stored one and skips its read. For debugExp and
    // debugTorsoId below, 0 is a usable value, so they count as set from 0 up and a negative
    // number means unset.
    CurrentLevel = debugLevel > 0 ? debugLevel : stored.ReadInt(kCurrentLevelKey, 0, 0, kCount);
    CurrentWin = debugWin > 0 ? debugWin : stored.ReadInt(kCurrentWinKey, 1, 1, kCount);
    CurrentAttempt = stored.ReadInt(kCurrentAttemptKey, 1, 1, kCount);
    // Coins are read with the whole int range, unlike the counters around them, so a negative
    // balance is a valid one.
    Coins = stored.ReadInt(kCoinsKey, kDefaultCoins, INT_MIN, INT_MAX);
    SoftSpentCount = stored.ReadInt(kSoftSpentKey, 0, 0, kCount);
    SoftGainedCount = stored.ReadInt(kSoftGainedKey, 0, 0, kCount);
    CurrentEXP = debugExp >= 0 ? debugExp : stored.ReadInt(kExpKey, 0, INT_MIN, INT_MAX);
    CurrentPlace = debugPlace > 0 ? debugPlace : stored.ReadInt(kPlaceKey, defaultPlace, 1, INT_MAX);
    UnitLevel = debugUnitLevel > 0 ? debugUnitLevel : stored.ReadInt(kUnitLevelKey, 1, 1, kCount);
    // Without a ladder (a wiring omission) only the bottom is known.
    if (const int top = unitLevelups ? UnitMaxLevel() : std::max(UnitLevel, 1); UnitLevel < 1 || UnitLevel > top) {
        // With a ladder of 20 levels, a stored 35 becomes 20. Without a ladder the level is its
        // own top, so only a value below 1 could be changed.
        const int repaired = std::clamp(UnitLevel, 1, top);
        Log::Error("PlayerData: stored unit level " + std::to_string(UnitLevel) + " is outside 1.." +
                   std::to_string(top) + "; it becomes " + std::to_string(repaired));
        UnitLevel = repaired;
        // A debug level is clamped as well but not written here, so the stored level stays what it
        // was. The flush is left to the end of the load.
        if (debugUnitLevel <= 0) SaveUnitLevel(false);
    }
    // Skin and colour ids are read with the whole int range and checked against their catalogues
    // further down.
    CurrentSkinId = debugSkinId > 0 ? debugSkinId : stored.ReadInt(kCurrentSkinKey, DefaultSkinId(), INT_MIN, INT_MAX);
    TorsoMaterialId = debugTorsoId >= 0 ? debugTorsoId : stored.ReadInt(kTorsoMaterialKey, 0, INT_MIN, INT_MAX);
    // Has to be asked before the colour list is handled: AddTorsoMaterial writes this key, and
    // afterwards a new profile would look as if it had a stored colour.
    const bool hadStoredColour = store.HasKey(kTorsoMaterialKey);
    // Only a stored 1 means yes, here and for the tutorial; other numbers read as no.
    AppRated = stored.ReadInt(kRatedAppKey, 0, INT_MIN, INT_MAX) == 1;
    TutorialCompleted = stored.ReadInt(kTutorialKey, 0, INT_MIN, INT_MAX) == 1;
    TotalAdsViewed = stored.ReadInt(kTotalAdsViewedKey, 0, 0, kCount);
    PlayerName = stored.ReadName(kPlayerNameKey, "Player");
    TotalOrbsCollected = stored.ReadInt(kTotalOrbsKey, 0, 0, INT_MAX);

    // The filter asks only for an id of 0 or more, so an owned skin that left the catalogue passes
    // it. Only the worn skin is looked up there, near the end.
    OwnedSkins = stored.ReadIdList(kOwnedSkinsKey, [](int id) { return id >= 0; }, true);
    if (debugUnlockAllSkins && skinsCollection) {
        // Replaces the list in memory only. An empty catalogue leaves it empty, and the next step
        // then adds the default skin.
        OwnedSkins.clear();
        for (const UnitSkinData& skin : skinsCollection->GetAllSkins()) OwnedSkins.push_back(skin.GetId());
    }
    // AddSkin also wears the skin it adds, so with an empty list the CurrentSkinId read above
    // gives way to the default.
    if (OwnedSkins.empty()) AddSkin(DefaultSkinId());

    // Rebuilt from the catalogue, so a second load does not keep counts of skins that are no
    // longer listed.
    SkinsAdsCount.clear();
    if (skinsCollection)
        for (const UnitSkinData& skin : skinsCollection->GetAllSkins())
            SkinsAdsCount[skin.GetId()] = stored.ReadInt(SkinAdsKey(skin.GetId()), 0, 0, kCount);

    // Gives each upgrade an entry, since GetPlayerLevel and Levelup check their index against
    // PARAMETERS_COUNT and not against the size of this list.
    _upgradesLevels.assign(PlayerLevelups::PARAMETERS_COUNT, 1);
    for (int i = 0; i < PlayerLevelups::PARAMETERS_COUNT; ++i) {
        const size_t at = static_cast<size_t>(i);
        // debugLevelups may be shorter than the number of upgrades, so its size is tested before
        // it is read. An entry of 0 or less means not set.
        const bool debugSet = at < debugLevelups.size() && debugLevelups[at] > 0;
        int level = debugSet ? debugLevelups[at] : stored.ReadInt(UpgradeLevelKey(i), 1, INT_MIN, INT_MAX);
        // Without a balance table, or with an empty one, the level is its own upper limit and only
        // values below 1 are mended.
        int maxLevel = level;
        if (playerLevelups) {
            const auto& levels =
                playerLevelups->GetParameterByType(static_cast<PlayerLevelups::PlayerParameterType>(i)).levels;
            if (!levels.empty()) maxLevel = static_cast<int>(levels.size());
        }
        // With five rows a stored 9 becomes 5. The inner max is needed because clamp requires its
        // upper bound not to lie below the lower one, and a stored 0 without a table would give an
        // upper bound of 0.
        const int repaired = std::clamp(level, 1, std::max(maxLevel, 1));
        _upgradesLevels[at] = repaired;
        if (repaired != level) {
            Log::Error("PlayerData: stored level " + std::to_string(level) + " of upgrade " + std::to_string(i) +
                       " is outside its table; it becomes " + std::to_string(repaired));
            // A debug level is kept out of the store here, even when it had to be clamped.
            if (!debugSet) store.SetInt(UpgradeLevelKey(i), repaired);
        }
    }

    // A colour id is a position in the material list, so with 8 materials the ids 0 to 7 are kept.
    // Without a list, INT_MAX makes the upper test let practically any id through.
    const int colourCount =
        materialsCollection ? static_cast<int>(materialsCollection->GetMaterials().size()) : INT_MAX;
    OwnedColors = stored.ReadIdList(kOwnedColorsKey, [colourCount](int id) { return id >= 0 && id < colourCount; }, false);
    if (OwnedColors.empty()) {
        // Colour 0 becomes owned. It is also worn unless a worn colour was
        // stored (or set for debugging): that one stays, checked below.
        const int worn = TorsoMaterialId;
        AddTorsoMaterial(0);
        if (debugTorsoId >= 0) {
            TorsoMaterialId = worn;
        } else if (hadStoredColour) {
            TorsoMaterialId = worn;
            // AddTorsoMaterial has just written 0 under the worn-colour key, so the earlier colour
            // is written back.
            SaveTorsoMaterial(false);
        }
    }
    if (materialsCollection) {
        const int count = static_cast<int>(materialsCollection->GetMaterials().size());
        // Comes after the owned list is settled, so it also checks a colour that was put back
        // above.
        if (TorsoMaterialId < 0 || TorsoMaterialId >= count) {
            Log::Error("PlayerData: stored colour id " + std::to_string(TorsoMaterialId) +
                       " is outside the colour catalogue; it becomes 0");
            TorsoMaterialId = 0;
            SaveTorsoMaterial(false);
        }
    }

    if (!CatalogueHasSkin(CurrentSkinId)) {
        Log::Info("PlayerData: worn skin " + std::to_string(CurrentSkinId) + " is not in the catalogue; back to the default");
        // The worn skin need not be in the owned list, for example when it came from debugSkinId,
        // so the erase depends on the search.
        auto it = std::find(OwnedSkins.begin(), OwnedSkins.end(), CurrentSkinId);
        if (it != OwnedSkins.end()) OwnedSkins.erase(it);
        AddSkin(DefaultSkinId());
    }
    // Flushes the repairs of this load (nothing when nothing was written).
    store.Save();
    // Done last, so that the object handed over already holds its loaded and repaired values.
    AnalyticsManager::SetPlayerData(this);
}

// Each call writes its key without flushing, and the one Flush at the end stores them together.
void PlayerData::SaveData() {
    SaveCurrentLevel(false);
    SaveCurrentWin(false);
    SaveCoins(false);
    SaveTutorial(false);
    SaveOwnedSkins(false);
    for (const auto& [skinId, count] : SkinsAdsCount) {
        (void)count;
        // SaveSkinAds looks the count up itself, so the id is enough.
        SaveSkinAds(skinId, false);
    }
    SaveCurrentSkin(false);
    SaveUpgradesLevels(false);
    SaveSoftSpentCount(false);
    SaveCurrentAttempt(false);
    SavePlayerName(false);
    SaveTotalOrbs(false);
    Flush(true);
}

void PlayerData::Finalize(bool value) { Flush(value); }

// Clears the store only. The fields in memory keep their values until LoadData runs again, and a
// save made before that writes them back.
void PlayerData::WipePlayer() {
    KeyValueStore& store = KeyValueStore::Current();
    store.DeleteAll();
    store.Save();
}

// Also takes negative amounts, which is how SpendCoins uses it.
void PlayerData::AddCoins(int value, bool saveProgress) {
    Coins = ProfileRepair::SaturatingAdd(Coins, value);
    // Listeners run after Coins has changed but before it is written, and they get the requested
    // amount, not the difference actually made if the sum hit a limit.
    NotifyListeners(DataType::Cash, value);
    if (saveProgress) SaveCoins(false);
    // Counts gains, not coins: adding 500 raises the counter by one, and 0 or a negative amount
    // leaves it alone. Its save also flushes the coins written just before.
    if (value > 0) {
        SoftGainedCount = ProfileRepair::SaturatingAdd(SoftGainedCount, 1, 0, ProfileRepair::kCountLimit);
        SaveSoftGainedCount(true);
    }
}

void PlayerData::SpendCoins(int value) {
    // -INT_MIN does not exist: the largest possible refund stands in for it.
    AddCoins(value == INT_MIN ? INT_MAX : -value, true);
    SoftSpentCount = ProfileRepair::SaturatingAdd(SoftSpentCount, 1, 0, ProfileRepair::kCountLimit);
    // AddCoins flushes only for a gain, so after an ordinary purchase this flush is the one that
    // stores the new balance too.
    SaveSoftSpentCount(true);
}

void PlayerData::GainEXP(int value, bool saveProgress) {
    CurrentEXP = ProfileRepair::SaturatingAdd(CurrentEXP, value);
    // The amount passed is 0, not the gain, so a listener has to read CurrentEXP itself.
    NotifyListeners(DataType::Exp, 0);
    if (saveProgress) SaveExp(true);
}

// Rewards of any type other than coins change nothing here.
void PlayerData::ApplyReward(const Reward& reward) {
    if (reward.type == RewardType::Coins) AddCoins(reward.value, true);
}

void PlayerData::OnGameLevelStart() {
    // Counted when a level starts, so one that is later lost has been counted as well.
    CurrentLevel = ProfileRepair::SaturatingAdd(CurrentLevel, 1, 0, ProfileRepair::kCountLimit);
    SaveCurrentLevel(true);
}

void PlayerData::OnWin() {
    CurrentWin = ProfileRepair::SaturatingAdd(CurrentWin, 1, 1, ProfileRepair::kCountLimit);
    // Attempts are counted per win: each loss adds one, and a win starts again at 1. The attempt
    // is written first without a flush, and saving the win then stores both.
    CurrentAttempt = 1;
    SaveCurrentAttempt(false);
    SaveCurrentWin(true);
    Log::Info("Player WIN! " + std::to_string(CurrentWin));
}

void PlayerData::OnLose() {
    CurrentAttempt = ProfileRepair::SaturatingAdd(CurrentAttempt, 1, 1, ProfileRepair::kCountLimit);
    SaveCurrentAttempt(true);
}

void PlayerData::SetCurrentPlace(int newPlace) {
    // Places start at 1, the same lower bound LoadData uses, so 0 and negative places become 1.
    CurrentPlace = newPlace < 2 ? 1 : newPlace;
    SavePlace(true);
}

void PlayerData::AddOrbsCollected(int value) {
    TotalOrbsCollected = ProfileRepair::SaturatingAdd(TotalOrbsCollected, value, 0, INT_MAX);
    SaveTotalOrbs(true);
}

// Takes the id as given and does not look for a duplicate; OnAdsForSkinWatched asks IsSkinOwned
// before calling. The list is written first and the worn id second, so one flush stores both.
void PlayerData::AddSkin(int skinId) {
    OwnedSkins.push_back(skinId);
    CurrentSkinId = skinId;
    SaveOwnedSkins(false);
    SaveCurrentSkin(true);
}

bool PlayerData::IsSkinOwned(int skinId) const {
    return std::find(OwnedSkins.begin(), OwnedSkins.end(), skinId) != OwnedSkins.end();
}

// Checks neither ownership nor the catalogue. With save false the store keeps the old id until a
// later save of the worn skin.
void PlayerData::SetCurrentSkinId(int value, bool save) {
    CurrentSkinId = value;
    if (save) SaveCurrentSkin(true);
}

// With an unlock count of 3, the first two adverts only raise the saved count, the third also adds
// and wears the skin, and a fourth is counted without further effect.
void PlayerData::OnAdsForSkinWatched(int skinId) {
    // operator[] starts a skin not seen before at 0, one outside the catalogue included.
    // SaveSkinAds reads the same map, so the count must be raised before it is called.
    int& ads = SkinsAdsCount[skinId];
    ads = ProfileRepair::SaturatingAdd(ads, 1, 0, ProfileRepair::kCountLimit);
    const int count = ads;
    SaveSkinAds(skinId, true);
    const UnitSkinData* skin = skinsCollection ? skinsCollection->GetSkinById(skinId) : nullptr;
    if (!skin) {
        Log::Error("PlayerData: skin " + std::to_string(skinId) + " of a watched advert is not in the catalogue");
        return;
    }
    // Adverts watched past the unlock count must not list the skin twice.
    if (count >= skin->GetUnlockAdsCount() && !IsSkinOwned(skinId)) AddSkin(skinId);
}

// The counterpart of AddSkin for colours: it owns and wears the colour, without a check for
// duplicates, and stores both with one flush.
void PlayerData::AddTorsoMaterial(int matId) {
    OwnedColors.push_back(matId);
    TorsoMaterialId = matId;
    SaveOwnedColors(false);
    SaveTorsoMaterial(true);
}

bool PlayerData::IsColorOwned(int colorId) const {
    return std::find(OwnedColors.begin(), OwnedColors.end(), colorId) != OwnedColors.end();
}

void PlayerData::SetTorsoMaterialId(int value, bool save) {
    TorsoMaterialId = value;
    if (save) SaveTorsoMaterial(true);
}

const PlayerLevelups::LevelBalance& PlayerData::GetPlayerLevel(PlayerLevelups::PlayerParameterType parameterType) const {
    // Static because the method returns a reference, which has to stay valid after the failure
    // paths below return.
    static const PlayerLevelups::LevelBalance kZero{1, 0, 0};
    const int index = static_cast<int>(parameterType);
    if (index < 0 || index >= PlayerLevelups::PARAMETERS_COUNT) {
        Log::Error("PlayerData '" + name() + "': unknown upgrade " + std::to_string(index));
        return kZero;
    }
    if (!playerLevelups) {
        Log::Error("PlayerData '" + name() + "': no upgrade balance (playerLevelups) is set");
        return kZero;
    }
    return playerLevelups->GetLevelBalance(parameterType, _upgradesLevels[static_cast<size_t>(index)]);
}

bool PlayerData::IsUpgradeAvailable(PlayerLevelups::PlayerParameterType type) const {
    const PlayerLevelups::LevelBalance& row = GetPlayerLevel(type);
    // Having exactly the price is enough.
    return !row.IsMaxLevel() && Coins >= row.nextLevelPrice;
}

// Changes the level only: Coins are neither compared with the price nor reduced here.
void PlayerData::Levelup(PlayerLevelups::PlayerParameterType parameterType) {
    const int index = static_cast<int>(parameterType);
    // GetPlayerLevel logs a bad index too but still returns a row, so without this test the list
    // below would be indexed out of range.
    if (index < 0 || index >= PlayerLevelups::PARAMETERS_COUNT) {
        Log::Error("PlayerData: level-up of unknown upgrade " + std::to_string(index) + " skipped");
        return;
    }
    if (GetPlayerLevel(parameterType).IsMaxLevel()) return;
    int& level = _upgradesLevels[static_cast<size_t>(index)];
    level = ProfileRepair::SaturatingAdd(level, 1, 1, ProfileRepair::kCountLimit);
    // Saved before the listeners are told, so they see a level that is already stored.
    SaveUpgradesLevels(true);
    NotifyListeners(DataType::PlayerLevelup, 0);
}

// Without a ladder the top is 1, so UnitLevelUp has nothing to raise.
int PlayerData::UnitMaxLevel() const { return unitLevelups ? unitLevelups->GetUnitMaxLevel() : 1; }

bool PlayerData::UpgradeAvailable() const {
    // Tested first, so the price is only asked for with a ladder present and a level below its
    // top.
    if (!unitLevelups || UnitLevel >= UnitMaxLevel()) return false;
    return Coins >= unitLevelups->GetUnitUpgradePrice(UnitLevel);
}

// As with Levelup, no coins are checked or taken. At the top it returns without a save or a
// notification.
void PlayerData::UnitLevelUp() {
    if (UnitLevel >= UnitMaxLevel()) return;
    UnitLevel = ProfileRepair::SaturatingAdd(UnitLevel, 1, 1, ProfileRepair::kCountLimit);
    SaveUnitLevel(true);
    NotifyListeners(DataType::UnitLevel, 0);
}

void PlayerData::SetTutorialComplete(bool value) {
    TutorialCompleted = value;
    SaveTutorial(true);
}

void PlayerData::SetAppRated() {
    AppRated = true;
    SaveAppRated(true);
}

void PlayerData::OnAdsViewed() {
    TotalAdsViewed = ProfileRepair::SaturatingAdd(TotalAdsViewed, 1, 0, ProfileRepair::kCountLimit);
    SaveTotalAdsViewed(true);
}

void PlayerData::SetPlayerName(const std::string& value) {
    // Typed names have lost their control characters already; a name from
    // anywhere else loses them here, bidirectional overrides included.
    const std::string clean = Utf8::StripUnsafeInLabel(value);
    // When nothing is left after cleaning, the previous name stays and nothing is written.
    if (clean.empty()) return;
    PlayerName = clean;
    SavePlayerName(true);
}

namespace {
// SetInt hands the value to the store, and only Save flushes it. A caller with several keys passes
// false for all but the last.
void PutInt(const char* key, int value, bool finalize) {
    KeyValueStore& store = KeyValueStore::Current();
    store.SetInt(key, value);
    if (finalize) store.Save();
}
void PutString(const char* key, const std::string& value, bool finalize) {
    KeyValueStore& store = KeyValueStore::Current();
    store.SetString(key, value);
    if (finalize) store.Save();
}
}  // namespace

void PlayerData::SaveCurrentLevel(bool finalize) { PutInt(kCurrentLevelKey, CurrentLevel, finalize); }
void PlayerData::SaveCurrentWin(bool finalize) { PutInt(kCurrentWinKey, CurrentWin, finalize); }
void PlayerData::SaveCurrentAttempt(bool finalize) { PutInt(kCurrentAttemptKey, CurrentAttempt, finalize); }
void PlayerData::SaveCoins(bool finalize) { PutInt(kCoinsKey, Coins, finalize); }
void PlayerData::SaveSoftSpentCount(bool finalize) { PutInt(kSoftSpentKey, SoftSpentCount, finalize); }
void PlayerData::SaveSoftGainedCount(bool finalize) { PutInt(kSoftGainedKey, SoftGainedCount, finalize); }
void PlayerData::SaveExp(bool finalize) { PutInt(kExpKey, CurrentEXP, finalize); }
void PlayerData::SavePlace(bool finalize) { PutInt(kPlaceKey, CurrentPlace, finalize); }
void PlayerData::SaveUnitLevel(bool finalize) { PutInt(kUnitLevelKey, UnitLevel, finalize); }
void PlayerData::SaveCurrentSkin(bool finalize) { PutInt(kCurrentSkinKey, CurrentSkinId, finalize); }
void PlayerData::SaveTorsoMaterial(bool finalize) { PutInt(kTorsoMaterialKey, TorsoMaterialId, finalize); }
void PlayerData::SaveTubeMaterial(bool finalize) { PutInt(kTubeMaterialKey, TorsoMaterialId, finalize); }
// Flags are stored as 1 or 0, matching LoadData, which takes only 1 as true.
void PlayerData::SaveAppRated(bool finalize) { PutInt(kRatedAppKey, AppRated ? 1 : 0, finalize); }
void PlayerData::SaveTutorial(bool finalize) { PutInt(kTutorialKey, TutorialCompleted ? 1 : 0, finalize); }
void PlayerData::SaveTotalAdsViewed(bool finalize) { PutInt(kTotalAdsViewedKey, TotalAdsViewed, finalize); }
void PlayerData::SavePlayerName(bool finalize) { PutString(kPlayerNameKey, PlayerName, finalize); }
void PlayerData::SaveTotalOrbs(bool finalize) { PutInt(kTotalOrbsKey, TotalOrbsCollected, finalize); }
// The whole list goes into one string under one key. LoadData reads it back through ReadIdList, so
// the two formats have to stay in step.
void PlayerData::SaveOwnedSkins(bool finalize) {
    PutString(kOwnedSkinsKey, StringUtils::IntListToString(OwnedSkins), finalize);
}
void PlayerData::SaveOwnedColors(bool finalize) {
    PutString(kOwnedColorsKey, StringUtils::IntListToString(OwnedColors), finalize);
}
void PlayerData::SaveSkinAds(int skinId, bool finalize) {
    // find instead of operator[], so that saving a skin without a count writes 0 and adds no entry
    // to the map.
    const auto it = SkinsAdsCount.find(skinId);
    // The key text behind c_str() lives until the end of this statement, which is long enough for
    // PutInt.
    PutInt(SkinAdsKey(skinId).c_str(), it == SkinsAdsCount.end() ? 0 : it->second, finalize);
}
// Writes the level of each upgrade even when only one changed, with at most one flush after the
// loop.
void PlayerData::SaveUpgradesLevels(bool finalize) {
    KeyValueStore& store = KeyValueStore::Current();
    for (int i = 0; i < PlayerLevelups::PARAMETERS_COUNT; ++i)
        store.SetInt(UpgradeLevelKey(i), _upgradesLevels[static_cast<size_t>(i)]);
    if (finalize) store.Save();
}

}  // namespace Pellmoor::Splashfin
