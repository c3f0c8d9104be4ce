/*
 * Exposes the spawner settings' fields to reflection and looks zones up by index, answering a bad
 * index with an error and a default zone instead of reading past the list.
 */
#include "match/ToysSpawnerSettings.h"

#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SpawnZone::Reflect(TypeBuilder<SpawnZone>& t) {
    t.PELLMOOR_FIELD(position).PELLMOOR_FIELD(circleRadius);
}

void ToysSpawnerSettings::Reflect(TypeBuilder<ToysSpawnerSettings>& t) {
    t.PELLMOOR_FIELD(toysCount).PELLMOOR_FIELD(spawnZones);
}

SpawnZone ToysSpawnerSettings::GetSpawnZoneByIndex(int index) const {
    if (index < 0 || index >= GetSpawnZonesCount()) {
        Log::Error("ToysSpawnerSettings: no spawn zone with index " + std::to_string(index));
        return SpawnZone{};
    }
    return spawnZones[static_cast<size_t>(index)];
}

}  // namespace Pellmoor::Splashfin
