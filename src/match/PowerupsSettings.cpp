#include "match/PowerupsSettings.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(PowerupsSettings)

void PowerupsSettings::PowerupData::Reflect(TypeBuilder<PowerupData>& t) {
    t.Field("id", &PowerupData::id)
        .Field("powerupType", &PowerupData::powerupType)
        .Field("power", &PowerupData::power)
        .Field("duration", &PowerupData::duration);
}

void PowerupsSettings::Reflect(TypeBuilder<PowerupsSettings>& t) { t.Field("powerups", &PowerupsSettings::powerups); }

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
