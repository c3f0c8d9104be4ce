/*
 * Fills a fixed layout with copies of one scene object. Start and outside calls both go through
 * Spawn, which settles the count first and then checks the two references, so a missing one stops
 * the call before a copy exists.
 */
#include "core/SimpleListSpawner.h"

#include <string>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SimpleListSpawner::Reflect(TypeBuilder<SimpleListSpawner>& t) {
    t.PELLMOOR_FIELD(objectsRoot)
        .PELLMOOR_FIELD(objectTemplate)
        .PELLMOOR_FIELD(spawnOnStart)
        .PELLMOOR_FIELD(spawnPositions)
        .Method("Spawn", &SimpleListSpawner::Spawn);
}

void SimpleListSpawner::Start() {
    if (spawnOnStart) Spawn(0);
}

void SimpleListSpawner::Spawn(int count) {
    const int positions = static_cast<int>(spawnPositions.size());
    // Start passes 0 to get the full set. With an empty position list the count stays 0 and the
    // method returns without logging.
    if (count <= 0) count = positions;
    if (count == 0) return;
    const std::string who = "SimpleListSpawner '" + gameObject()->name() + "'";
    if (count > positions) {
        Log::Error(who + ": asked for " + std::to_string(count) + " copies but has only " +
                   std::to_string(positions) + " positions");
        // Keeps the loop's index inside spawnPositions: asked for 5 with 3 positions, it makes 3.
        count = positions;
    }
    Transform* original = objectTemplate.get();
    Transform* root = objectsRoot.get();
    if (!original || !root) {
        Log::Error(who + (original ? ": objectsRoot is empty" : ": objectTemplate is empty"));
        return;
    }
    for (int i = 0; i < count; ++i) {
        Transform* copy = Instantiate(original, root);
        if (copy) copy->SetLocalPosition(spawnPositions[static_cast<size_t>(i)]);
    }
}

}  // namespace Pellmoor::Splashfin
