#pragma once
#include "match/ToysSpawnerSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class TemplatesList;

// Creates the player and the bots of a level at its spawn zones: the
// player's template at zone 0, a bot's at every further zone, all turned
// half round and started, which registers them (the first one spawned is
// agent 0, the player).
class DeathMatchUnitsSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchUnitsSpawner, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchUnitsSpawner>& t);

    // Parent and origin of the agents (this object when empty).
    Platform::Ref<Platform::Transform> objectsRoot;
    Platform::Ref<TemplatesList> unitTemplates;
    int playerTemplateId = 1;
    int botTemplateId = 2;
    // Off in level templates: the match driver spawns.
    bool spawnOnStart = true;
    // One zone per agent; only the zone's position is used.
    ToysSpawnerSettings settings;

    void Start() override;
    int GetObjectsCount() const { return settings.toysCount; }
    // `count` agents (the settings' count when 0 or less).
    void Spawn(int count);
};

}  // namespace Pellmoor::Splashfin
