#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class PowerupSpawnerSettings;

// Places power-up pickups at a level's free spawn points (a point is free
// while it has no child). Its object carries the periodic event that the
// match activates while it runs.
class PowerupsSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(PowerupsSpawner, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PowerupsSpawner>& t);

    Platform::Ref<PowerupSpawnerSettings> settings;
    std::vector<Platform::Ref<Platform::Transform>> spawnPoints;
    int objectsCount = 5;
    // Off in level templates: the match driver spawns.
    bool spawnOnStart = true;

    void Start() override;
    // `count` pickups (objectsCount when 0); stops early when no point is
    // free. Returns how many were placed.
    int Spawn(int count);
    // Scene wiring's form of Spawn (the periodic refill passes its count).
    void SpawnCount(int count) { Spawn(count); }
    // A free point drawn uniformly, or null.
    Platform::Transform* GetRandomFreePoint();

private:
    std::vector<int> _freePoints;
};

}  // namespace Pellmoor::Splashfin
