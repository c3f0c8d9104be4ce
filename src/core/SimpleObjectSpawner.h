#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

// Copies a template as its own child, around its own position.
class SimpleObjectSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(SimpleObjectSpawner, Platform::Behaviour)
public:
    Platform::Ref<Platform::GameObject> spawnTemplate;
    float randomOffset = 0.5f;

    static void Reflect(Platform::TypeBuilder<SimpleObjectSpawner>& t);

    // A copy of spawnTemplate under this object, at this object's world
    // position plus randomOffset times a random point inside the unit
    // sphere, with identity rotation. Returns the copy (null when there is no
    // template, which is logged).
    Platform::GameObject* SpawnObject();
    // The editor-wired form of SpawnObject.
    void Spawn() { SpawnObject(); }
};

}  // namespace Pellmoor::Splashfin
