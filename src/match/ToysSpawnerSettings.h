#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Splashfin {

// One circular zone, placed relative to its spawner's root.
struct SpawnZone {
    Platform::Vector3 position{0, 0, 0};
    float circleRadius = 0.0f;
    PELLMOOR_RECORD(SpawnZone)
    static void Reflect(Platform::TypeBuilder<SpawnZone>& t);
};

// How many objects a spawner places and the zones it places them in (the
// agents spawner uses one zone per agent).
struct ToysSpawnerSettings {
    int toysCount = 1;
    std::vector<SpawnZone> spawnZones{SpawnZone{}};

    PELLMOOR_RECORD(ToysSpawnerSettings)
    static void Reflect(Platform::TypeBuilder<ToysSpawnerSettings>& t);

    int GetToysCount() const { return toysCount; }
    int GetSpawnZonesCount() const { return static_cast<int>(spawnZones.size()); }
    // The zone, or for an index outside the list a zero zone (logged).
    SpawnZone GetSpawnZoneByIndex(int index) const;
};

}  // namespace Pellmoor::Splashfin
