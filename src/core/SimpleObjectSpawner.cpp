/*
 * Makes one copy of a template per call, parented to the spawner and scattered around it, and
 * gives up with a log line when the template reference is empty.
 */
#include "core/SimpleObjectSpawner.h"

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SimpleObjectSpawner::Reflect(TypeBuilder<SimpleObjectSpawner>& t) {
    t.PELLMOOR_FIELD(spawnTemplate)
        .PELLMOOR_FIELD(randomOffset)
        .Method("Spawn", &SimpleObjectSpawner::Spawn);
}

GameObject* SimpleObjectSpawner::SpawnObject() {
    GameObject* original = spawnTemplate.get();
    if (!original) {
        Log::Error("SimpleObjectSpawner '" + gameObject()->name() + "': spawnTemplate is empty");
        return nullptr;
    }
    // The random point is scaled by randomOffset, so 0.5 keeps the copy within half a unit and 0
    // puts it exactly on the spawner.
    Vector3 position = transform()->position() + Random::insideUnitSphere() * randomOffset;
    return Instantiate(original, position, Quaternion::identity(), transform());
}

}  // namespace Pellmoor::Splashfin
