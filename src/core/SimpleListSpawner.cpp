#include "core/SimpleListSpawner.h"

#include <string>

#include "platform/assets/Cloner.h"
#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SimpleListSpawner)

void SimpleListSpawner::Reflect(TypeBuilder<SimpleListSpawner>& t) {
    t.Field("objectsRoot", &SimpleListSpawner::objectsRoot)
        .Field("objectTemplate", &SimpleListSpawner::objectTemplate)
        .Field("spawnOnStart", &SimpleListSpawner::spawnOnStart)
        .Field("spawnPositions", &SimpleListSpawner::spawnPositions)
        .Method("Spawn", &SimpleListSpawner::Spawn);
}

void SimpleListSpawner::Start() {
    if (spawnOnStart) Spawn(0);
}

void SimpleListSpawner::Spawn(int count) {
    const int positions = static_cast<int>(spawnPositions.size());
    if (count <= 0) count = positions;
    if (count == 0) return;
    const std::string who = "SimpleListSpawner '" + gameObject()->name() + "'";
    if (count > positions) {
        Log::Error(who + ": asked for " + std::to_string(count) + " copies but has only " +
                   std::to_string(positions) + " positions");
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
