#pragma once
#include <map>
#include <string>
#include <vector>

#include "match/TrackedList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "progress/PlayerLevelups.h"

namespace Pellmoor::Splashfin {

class SkinsCollection;
class MaterialsCollection;
class UnitLevelups;

// The player's persistent profile, shared by every scene for the whole run.
//
// Every operation that changes the profile writes the affected key to the
// key-value store (KeyValueStore::Current()) at once; `Save...(finalize)`
// writes one key (or one family of keys) and flushes the store when
// `finalize` is true. Coin, unit-level, experience and upgrade changes are
// reported to the registered listeners.
//
// The table of keys the game keeps in the store is the list of k...Key
// constants below (the task, sound, frame-rate and analytics keys are written
// by their own classes; WipePlayer deletes them all).
class PlayerData : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PlayerData, Platform::ScriptableObject)
public:
    // The kinds of change reported to listeners; the numbers are fixed.
    enum class DataType : int32_t { Cash = 0, UnitLevel = 1, Exp = 2, PlayerLevelup = 3 };

    class IPlayerDataListener {
    public:
        virtual ~IPlayerDataListener() = default;
        virtual void OnPlayerDataChanged(PlayerData* playerData, DataType dataType, int amount) = 0;
    };

    enum class RewardType : int32_t { Coins = 0, Skin = 1, Hat = 2 };
    struct Reward {
        RewardType type = RewardType::Coins;
        int value = 0;  // the coin amount for Coins
    };

    static void Reflect(Platform::TypeBuilder<PlayerData>& t);

    int lastTutorialLevel = 4;
    int firstUpdateLevel = 5;
    Platform::Ref<SkinsCollection> skinsCollection;
    // The colour catalogue: a stored colour id outside it is reset to 0.
    Platform::Ref<MaterialsCollection> materialsCollection;
    Platform::Ref<PlayerLevelups> playerLevelups;
    // The leaderboard place of a fresh profile.
    int defaultPlace = 10000;
    // The unit-level ladder: its prices and its top level.
    Platform::Ref<UnitLevelups> unitLevelups;
    // Used instead of the stored values when set (editor aids).
    int debugExp = -1;
    int debugPlace = -1;
    int debugLevel = -1;
    int debugWin = -1;
    int debugUnitLevel = -1;
    int debugTorsoId = -1;
    int debugSkinId = 0;
    bool debugUnlockAllSkins = false;
    std::vector<int> debugLevelups = std::vector<int>(PlayerLevelups::PARAMETERS_COUNT, 0);

    // Public properties of the profile (read directly by other classes).
    int CurrentLevel = 0;  // matches started so far
    // The current level number, 1-based: it selects the level in the level
    // balance. A stored value below 1 is read as level 1 by the balance.
    int CurrentWin = 1;
    int CurrentAttempt = 1;
    int CurrentEXP = 0;
    int CurrentPlace = 0;
    int Coins = 0;
    int CurrentSkinId = 0;
    // Index of the worn body colour in the colour catalogue.
    int TorsoMaterialId = 0;
    int SoftSpentCount = 0;   // purchases made (a count, not an amount)
    int SoftGainedCount = 0;  // positive coin additions (a count)
    int TotalAdsViewed = 0;
    int UnitLevel = 1;
    std::string PlayerName = "Player";
    int TotalOrbsCollected = 0;
    bool AppRated = false;
    bool TutorialCompleted = false;
    std::vector<int> OwnedSkins;           // in order of acquisition
    std::map<int, int> SkinsAdsCount;      // skin id -> adverts watched for it
    std::vector<int> OwnedColors;          // in order of acquisition

    // Listeners (no duplicates), told in registration order. A listener that
    // is an engine object is never called once it is destroyed.
    void AddListener(IPlayerDataListener* listener) { _listeners.Add(listener, true); }
    void RemoveListener(IPlayerDataListener* listener) { _listeners.Remove(listener); }
    bool HasListener(IPlayerDataListener* listener) const { return _listeners.Contains(listener); }
    // Empties the listener list (scene wiring).
    void OnAwake() { _listeners.Clear(); }
    // Tells every listener; the list may change during the calls.
    void NotifyListeners(DataType dataType, int amount);

    // Reads the whole profile from the store (defaults for absent keys) and
    // repairs stored values that are out of range, writing the repaired keys.
    void LoadData();
    // Writes the main progress keys and flushes once.
    void SaveData();
    void Finalize(bool value);
    // Deletes every key of the store and flushes (the in-memory profile stays).
    void WipePlayer();

    void AddCoins(int value, bool saveProgress);
    void SpendCoins(int value);
    void GainEXP(int value, bool saveProgress);
    void ApplyReward(const Reward& reward);

    // A match starts: one more match started, stored at once.
    void OnGameLevelStart();
    void OnWin();
    void OnLose();
    void SetCurrentPlace(int newPlace);
    void AddOrbsCollected(int value);
    bool IsTutorialLevel() const { return lastTutorialLevel >= CurrentLevel; }
    bool IsFirstUpgradeLevel() const { return CurrentLevel == firstUpdateLevel; }

    void AddSkin(int skinId);
    bool IsSkinOwned(int skinId) const;
    void SetCurrentSkinId(int value, bool save);
    void OnAdsForSkinWatched(int skinId);
    void AddTorsoMaterial(int matId);
    bool IsColorOwned(int colorId) const;
    void SetTorsoMaterialId(int value, bool save);

    // The player's level of each upgrade, 1-based, indexed by type.
    const std::vector<int>& GetUpgradesLevels() const { return _upgradesLevels; }
    // The balance row of the player's level of an upgrade (a zero row,
    // logged, without a balance table).
    const PlayerLevelups::LevelBalance& GetPlayerLevel(PlayerLevelups::PlayerParameterType parameterType) const;
    bool IsUpgradeAvailable(PlayerLevelups::PlayerParameterType type) const;
    // One more level of an upgrade (the caller takes the coins). At the top
    // of its ladder nothing changes: a stored level past the table would be
    // read back as the top level while its key said otherwise.
    void Levelup(PlayerLevelups::PlayerParameterType parameterType);
    // A unit level is for sale and affordable.
    bool UpgradeAvailable() const;
    // One more unit level; at the ladder's top nothing changes.
    void UnitLevelUp();
    // The ladder's top unit level (1 without a ladder).
    int UnitMaxLevel() const;

    void SetTutorialComplete(bool value);
    void SetAppRated();
    void OnAdsViewed();
    // An empty name is ignored.
    void SetPlayerName(const std::string& value);

    void SaveCurrentLevel(bool finalize);
    void SaveCurrentWin(bool finalize);
    void SaveCurrentAttempt(bool finalize);
    void SaveCoins(bool finalize);
    void SaveSoftSpentCount(bool finalize);
    void SaveSoftGainedCount(bool finalize);
    void SaveExp(bool finalize);
    void SavePlace(bool finalize);
    void SaveUnitLevel(bool finalize);
    void SaveCurrentSkin(bool finalize);
    void SaveTorsoMaterial(bool finalize);
    void SaveTubeMaterial(bool finalize);
    void SaveAppRated(bool finalize);
    void SaveTutorial(bool finalize);
    void SaveTotalAdsViewed(bool finalize);
    void SavePlayerName(bool finalize);
    void SaveTotalOrbs(bool finalize);
    void SaveOwnedSkins(bool finalize);
    void SaveOwnedColors(bool finalize);
    void SaveSkinAds(int skinId, bool finalize);
    void SaveUpgradesLevels(bool finalize);

    static std::string SkinAdsKey(int skinId) { return "skin_" + std::to_string(skinId) + "_ads"; }
    static std::string UpgradeLevelKey(int index) { return kUpgradeLevelKeyPrefix + std::to_string(index); }

    // Stored keys.
    static constexpr const char* kCurrentLevelKey = "current_lvl";
    static constexpr const char* kCurrentWinKey = "current_win";
    static constexpr const char* kCurrentAttemptKey = "current_attempt";
    static constexpr const char* kCoinsKey = "coins";
    static constexpr const char* kSoftSpentKey = "soft_spent_count";
    static constexpr const char* kSoftGainedKey = "soft_gained_count";
    static constexpr const char* kExpKey = "exp";
    static constexpr const char* kPlaceKey = "place";
    static constexpr const char* kUnitLevelKey = "unit_lvl";
    static constexpr const char* kCurrentSkinKey = "current_skin";
    static constexpr const char* kTorsoMaterialKey = "torso_material";
    static constexpr const char* kTubeMaterialKey = "tube_material";
    static constexpr const char* kRatedAppKey = "rated_app";
    static constexpr const char* kTutorialKey = "tutorial";
    static constexpr const char* kTotalAdsViewedKey = "total_ads_viewed";
    static constexpr const char* kPlayerNameKey = "player_name";
    static constexpr const char* kTotalOrbsKey = "total_orbs";
    static constexpr const char* kOwnedSkinsKey = "owned_skins";
    static constexpr const char* kOwnedColorsKey = "owned_colors";
    static constexpr const char* kUpgradeLevelKeyPrefix = "upgrades_lvl_";
    static constexpr int kDefaultCoins = 150;
    static constexpr int kDefaultPlace = 10000;

private:
    int DefaultSkinId() const;
    bool CatalogueHasSkin(int skinId) const;
    static void Flush(bool finalize);

    TrackedList<IPlayerDataListener> _listeners;
    std::vector<int> _upgradesLevels = std::vector<int>(PlayerLevelups::PARAMETERS_COUNT, 1);
};

}  // namespace Pellmoor::Splashfin
