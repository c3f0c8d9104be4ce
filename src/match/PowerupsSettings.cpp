/*
 * Finds power-up definitions by walking the list from the front, so of two entries with the same
 * id or type the earlier one wins.
 */
#include "match/PowerupsSettings.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PowerupsSettings::PowerupData::Reflect(TypeBuilder<PowerupData>& t) {
    t.PELLMOOR_FIELD(id)
        .PELLMOOR_FIELD(powerupType)
        .PELLMOOR_FIELD(power)
        .PELLMOOR_FIELD(duration);
}

void PowerupsSettings::Reflect(TypeBuilder<PowerupsSettings>& t) { t.PELLMOOR_FIELD(powerups); }

// The pointer aims into powerups and is valid only until that vector changes.
const PowerupsSettings::PowerupData* PowerupsSettings::GetPowerupById(int id) const {
    for (const PowerupData& p : powerups)
        if (p.id == id) return &p;
    return nullptr;
}

const PowerupsSettings::PowerupData* PowerupsSettings::GetPowerupByType(PowerupType type) const {
    for (const PowerupData& p : powerups)
        if (p.powerupType == type) return &p;
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
