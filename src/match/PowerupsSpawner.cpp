/*
 * Fills spawn points with pickups made from the settings' templates. Spawn asks GetRandomFreePoint
 * for each pickup, which scans the points afresh, and then instantiates the template under the
 * chosen point, so that the point no longer counts as free.
 */
#include "match/PowerupsSpawner.h"

#include "match/PowerupSpawnerSettings.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PowerupsSpawner::Reflect(TypeBuilder<PowerupsSpawner>& t) {
    t.PELLMOOR_FIELD(settings)
        .PELLMOOR_FIELD(spawnPoints)
        .PELLMOOR_FIELD(objectsCount)
        .PELLMOOR_FIELD(spawnOnStart)
        .Method("Spawn", &PowerupsSpawner::SpawnCount);
}

void PowerupsSpawner::Start() {
    if (spawnOnStart) Spawn(0);
}

Transform* PowerupsSpawner::GetRandomFreePoint() {
    _freePoints.clear();
    // Indices go into a member vector so its storage is reused from call to call; empty references
    // are passed over.
    for (size_t i = 0; i < spawnPoints.size(); ++i)
        if (spawnPoints[i] && spawnPoints[i]->childCount() == 0) _freePoints.push_back(static_cast<int>(i));
    if (_freePoints.empty()) return nullptr;
    return spawnPoints[static_cast<size_t>(_freePoints[static_cast<size_t>(
                           Random::Range(0, static_cast<int>(_freePoints.size())))])]
        .get();
}

int PowerupsSpawner::Spawn(int count) {
    if (count == 0) count = objectsCount;
    if (!settings) {
        Log::Error("PowerupsSpawner '" + name() + "': no spawner settings are set");
        return 0;
    }
    int made = 0;
    // With count 5 and three free points, three pickups are placed and the fourth round finds no
    // point and ends the loop. A negative count places none.
    for (int n = 0; n < count; ++n) {
        Transform* point = GetRandomFreePoint();
        if (!point) break;
        GameObject* source = settings->GetTemplate();
        if (!source) break;
        if (Instantiate(source, point->position(), Quaternion::identity(), point)) ++made;
    }
    return made;
}

}  // namespace Pellmoor::Splashfin
