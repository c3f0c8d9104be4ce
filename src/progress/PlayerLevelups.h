#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The balance of the four permanent upgrades: per upgrade a list of levels,
// each with its value and the price of the next level. The player's level of
// each upgrade is in the profile.
class PlayerLevelups : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PlayerLevelups, Platform::ScriptableObject)
public:
    // Also the index into every per-upgrade array; the numbers are fixed.
    PELLMOOR_NESTED_ENUM(PlayerParameterType,
        SpeedPowerupDuration = 0,  // milliseconds of the speed and magnet power-ups
        MagnetDuration = 1,        // milliseconds, shown only
        OfflineCoins = 2,          // coins per hour of absence
        StartPower = 3,            // power added at the start of a match
    )

    static constexpr int PARAMETERS_COUNT = 4;

    struct LevelBalance {
        int levelIndex = 1;      // 1-based, as shown
        int nextLevelPrice = 0;  // 0 or less: the last level
        int levelPower = 0;
        bool IsMaxLevel() const { return nextLevelPrice <= 0; }
        PELLMOOR_RECORD(LevelBalance)
        static void Reflect(Platform::TypeBuilder<LevelBalance>& t);
    };

    struct ParameterBalance {
        PlayerParameterType playerParameterType = PlayerParameterType::SpeedPowerupDuration;
        std::vector<LevelBalance> levels;  // level 1 first
        PELLMOOR_RECORD(ParameterBalance)
        static void Reflect(Platform::TypeBuilder<ParameterBalance>& t);
    };

    static void Reflect(Platform::TypeBuilder<PlayerLevelups>& t);

    std::vector<std::string> PARAMETER_LEVEL_POWER{"speed_duration", "magnet_duration", "offline_coins_ph",
                                                   "start_power"};
    std::vector<std::string> PARAMETER_LEVEL_PRICE{"speed_price", "magnet_price", "coins_price",
                                                   "start_power_price"};
    std::string sourceFile;
    // One entry per upgrade, at the index of its type.
    std::vector<ParameterBalance> balance;

    // A table that lacks an upgrade or a level is logged once it loads.
    void OnLoaded() override;

    // The entry at index t; an empty one (logged) when the table lacks it.
    const ParameterBalance& GetParameterByType(PlayerParameterType t) const;
    // Level `levelIndex` (1-based) of the upgrade; a level outside the table
    // is logged and reads as the nearest level there is (or a zero level).
    const LevelBalance& GetLevelBalance(PlayerParameterType t, int levelIndex) const;
    // Gives the unit's power-ups the durations of the speed upgrade's level
    // (levels[0], in milliseconds) for Speed and Magnet.
    void ApplyLevelupsToUnit(Platform::GameObject* unit, const std::vector<int>& levels, bool singleUse) const;
};

}  // namespace Pellmoor::Splashfin
