#pragma once
#include <string>
#include <vector>

#include "match/TrackedList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "progress/PlayerLevelups.h"

namespace Pellmoor::Splashfin {

class SkinsCollection;

// The player's persistent profile, shared by every scene for the whole run.
//
// This is the part of the profile that a match uses: loading the stored
// values (the level number, the worn skin and colour, the experience, the
// name, the upgrade levels), the listeners, the match start, and the upgrade
// lookups. The economy (coins, skins and colours bought, the results) and
// the saving operations belong to the profile proper and are added there.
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

    static void Reflect(Platform::TypeBuilder<PlayerData>& t);

    Platform::Ref<SkinsCollection> skinsCollection;
    Platform::Ref<PlayerLevelups> playerLevelups;
    // Used instead of the stored values when set (editor aids).
    int debugExp = -1;
    int debugLevel = -1;
    int debugWin = -1;
    int debugTorsoId = -1;
    int debugSkinId = 0;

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
    int UnitLevel = 1;
    std::string PlayerName = "Player";
    int TotalOrbsCollected = 0;

    // Listeners (no duplicates), told in registration order.
    void AddListener(IPlayerDataListener* listener) { _listeners.Add(listener, true); }
    void RemoveListener(IPlayerDataListener* listener) { _listeners.Remove(listener); }
    bool HasListener(IPlayerDataListener* listener) const { return _listeners.Contains(listener); }
    // Empties the listener list (scene wiring).
    void OnAwake() { _listeners.Clear(); }
    void NotifyListeners(DataType dataType, int amount);

    // Reads the profile from the key-value store (defaults for absent keys).
    void LoadData();
    // A match starts: one more match started, stored at once.
    void OnGameLevelStart();
    // The player's level of each upgrade, 1-based, indexed by type.
    const std::vector<int>& GetUpgradesLevels() const { return _upgradesLevels; }
    // The balance row of the player's level of an upgrade (a zero row,
    // logged, without a balance table).
    const PlayerLevelups::LevelBalance& GetPlayerLevel(PlayerLevelups::PlayerParameterType parameterType) const;

    // Stored keys.
    static constexpr const char* kCurrentLevelKey = "current_lvl";
    static constexpr const char* kCurrentWinKey = "current_win";
    static constexpr const char* kCurrentAttemptKey = "current_attempt";
    static constexpr const char* kCoinsKey = "coins";
    static constexpr const char* kExpKey = "exp";
    static constexpr const char* kPlaceKey = "place";
    static constexpr const char* kUnitLevelKey = "unit_lvl";
    static constexpr const char* kCurrentSkinKey = "current_skin";
    static constexpr const char* kTorsoMaterialKey = "torso_material";
    static constexpr const char* kPlayerNameKey = "player_name";
    static constexpr const char* kTotalOrbsKey = "total_orbs";
    static constexpr const char* kUpgradeLevelKeyPrefix = "upgrades_lvl_";
    static constexpr int kDefaultCoins = 150;
    static constexpr int kDefaultPlace = 10000;

private:
    TrackedList<IPlayerDataListener> _listeners;
    std::vector<int> _upgradesLevels = std::vector<int>(PlayerLevelups::PARAMETERS_COUNT, 1);
};

}  // namespace Pellmoor::Splashfin
