/*
 * Turns a count into running agents: both templates are looked up once, then each index picks a
 * template and a spawn zone, and the copy is placed under the root and started before the next is
 * made. Start and outside callers share Spawn, and a failed index is logged and skipped without
 * ending the loop.
 */
#include "match/DeathMatchUnitsSpawner.h"

#include <string>

#include "match/DeathMatchAgent.h"
#include "match/TemplatesList.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchUnitsSpawner::Reflect(TypeBuilder<DeathMatchUnitsSpawner>& t) {
    t.PELLMOOR_FIELD(objectsRoot)
        .PELLMOOR_FIELD(unitTemplates)
        .PELLMOOR_FIELD(playerTemplateId)
        .PELLMOOR_FIELD(botTemplateId)
        .PELLMOOR_FIELD(spawnOnStart)
        .PELLMOOR_FIELD(settings)
        .Method("Spawn", &DeathMatchUnitsSpawner::Spawn);
}

void DeathMatchUnitsSpawner::Start() {
    if (spawnOnStart) Spawn(0);
}

void DeathMatchUnitsSpawner::Spawn(int count) {
    // Start passes 0 and so gets the count from the settings.
    if (count <= 0) count = settings.toysCount;
    if (!unitTemplates) {
        Log::Error("DeathMatchUnitsSpawner '" + name() + "': no templates list (unitTemplates) is set");
        return;
    }
    // A template that is not found is reported only in the loop, when an agent needs it.
    GameObject* playerTemplate = unitTemplates->GetTemplateWithId(playerTemplateId);
    GameObject* botTemplate = unitTemplates->GetTemplateWithId(botTemplateId);
    Transform* root = objectsRoot ? objectsRoot.get() : transform();
    const Quaternion rotation = Quaternion::Euler(0, 180, 0);
    for (int index = 0; index < count; ++index) {
        const int id = index == 0 ? playerTemplateId : botTemplateId;
        GameObject* source = index == 0 ? playerTemplate : botTemplate;
        if (!source) {
            Log::Error("DeathMatchUnitsSpawner '" + name() + "': no template with id " + std::to_string(id));
            continue;
        }
        const SpawnZone zone = settings.GetSpawnZoneByIndex(index);
        // The zone gives x and z only, and the height is the root's. The offset is added in world
        // axes, so turning or scaling the root does not move the zones around it.
        const Vector3 position = root->position() + Vector3{zone.position.x, 0, zone.position.z};
        GameObject* copy = Instantiate(source, position, rotation, root);
        auto* agent = copy ? copy->GetComponent<DeathMatchAgent>() : nullptr;
        if (!agent) {
            Log::Error("DeathMatchUnitsSpawner '" + name() + "': template " + std::to_string(id) + " has no agent");
            continue;
        }
        agent->OnStart();
    }
}

}  // namespace Pellmoor::Splashfin
