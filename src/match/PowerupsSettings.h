#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// The power-up definitions that pickups refer to by id.
class PowerupsSettings : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PowerupsSettings, Platform::ScriptableObject)
public:
    // Stored in content by name; the numbers are fixed.
    PELLMOOR_NESTED_ENUM(PowerupType,
        Speed = 0,         // extra speed for the duration
        Magnet = 1,        // the large magnet radius for the duration
        MathPlus = 2,      // power + power, at once
        MathMinus = 3,     // power − power, at once, never below 1
        MathMultiply = 4,  // power doubled, at once
    )

    struct PowerupData {
        int id = 0;
        PowerupType powerupType = PowerupType::Speed;
        float power = 1.0f;
        float duration = 1.0f;  // seconds
        PELLMOOR_RECORD(PowerupData)
        static void Reflect(Platform::TypeBuilder<PowerupData>& t);
    };

    static void Reflect(Platform::TypeBuilder<PowerupsSettings>& t);

    std::vector<PowerupData> powerups;

    // The first matching entry, or null.
    const PowerupData* GetPowerupById(int id) const;
    const PowerupData* GetPowerupByType(PowerupType type) const;
};

}  // namespace Pellmoor::Splashfin
