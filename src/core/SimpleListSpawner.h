#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

// Copies a template under a root, one copy per listed local position.
class SimpleListSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(SimpleListSpawner, Platform::Behaviour)
public:
    Platform::Ref<Platform::Transform> objectsRoot;
    Platform::Ref<Platform::Transform> objectTemplate;
    bool spawnOnStart = true;
    std::vector<Platform::Vector3> spawnPositions;

    static void Reflect(Platform::TypeBuilder<SimpleListSpawner>& t);

    // Makes `count` copies of objectTemplate under objectsRoot, copy i at
    // local position spawnPositions[i]. A count of 0 or less means one copy
    // per position; a count above the number of positions is clamped to it
    // (and logged).
    void Spawn(int count);

    void Start() override;
};

}  // namespace Pellmoor::Splashfin
