#pragma once
#include <map>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The unit-level ladder sold on the unit-upgrade screen: one price per step
// and the parameter value each step sets. The player's unit level is in the
// profile (`UnitLevel`, 1-based); level k + 1 has taken the first k steps.
class UnitLevelups : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(UnitLevelups, Platform::ScriptableObject)
public:
    // The numbers are fixed; value 0 is read as the unit's movement speed.
    PELLMOOR_NESTED_ENUM(UnitParameterType, SpeedPowerupDuration = 0, MagnetDuration = 1)

    struct UnitParameter {
        UnitParameterType type = UnitParameterType::SpeedPowerupDuration;
        float value = 0.0f;
        PELLMOOR_RECORD(UnitParameter)
        static void Reflect(Platform::TypeBuilder<UnitParameter>& t);
    };

    struct UnitParameterLevel {
        int price = 0;  // coins for this step
        UnitParameter parameter;
        PELLMOOR_RECORD(UnitParameterLevel)
        static void Reflect(Platform::TypeBuilder<UnitParameterLevel>& t);
    };

    static void Reflect(Platform::TypeBuilder<UnitLevelups>& t);

    float startSpeed = 3.0f;
    float startPickUpRadius = 0.5f;
    // levels[k] is the step from unit level k + 1 to k + 2.
    std::vector<UnitParameterLevel> levels;

    // A step priced at 0 or less would be free and endlessly repeatable on
    // the buy button: it is logged once the ladder loads.
    void OnLoaded() override;

    // The price of the step out of `unitLevel`; 0 below level 1 and at or
    // past the top (nothing left to buy).
    int GetUnitUpgradePrice(int unitLevel) const;
    int GetUnitMaxLevel() const { return static_cast<int>(levels.size()) + 1; }
    // The parameters at `unitLevel`: entry 0 starts at startSpeed, then each
    // step taken overwrites its type (steps past the ladder are ignored).
    void GetUnitParameters(std::map<UnitParameterType, float>& parameters, int unitLevel) const;
    // Sets the movement speed of the unit's movable body to entry 0.
    void ApplyLevel(Platform::GameObject* unit, int unitLevel) const;
};

}  // namespace Pellmoor::Splashfin
