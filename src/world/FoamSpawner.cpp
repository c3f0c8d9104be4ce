#include "world/FoamSpawner.h"

#include <cmath>
#include <string>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/FoamBlock.h"
#include "world/FoamController.h"
#include "world/FoamRenderer.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamSpawner::Reflect(TypeBuilder<FoamSpawner>& t) {
    t.PELLMOOR_FIELD(foamTemplate)
        .PELLMOOR_FIELD(blockSize)
        .PELLMOOR_FIELD(gridSize)
        .PELLMOOR_FIELD(randomOffset)
        .PELLMOOR_FIELD(spawnOnStart)
        .PELLMOOR_FIELD(foamController)
        .PELLMOOR_FIELD(foamRenderer);
}

void FoamSpawner::Start() {
    if (spawnOnStart) Spawn();
}

int FoamSpawner::Spawn() {
    if (!std::isfinite(blockSize) || blockSize <= 0.0f) {
        Log::Error("FoamSpawner '" + name() + "': blockSize must be above 0 (" + std::to_string(blockSize) +
                   "); no foam is spawned");
        return 0;
    }
    if (!foamController || !foamTemplate) {
        Log::Error("FoamSpawner '" + name() + "': no foamController or foamTemplate is set; no foam is spawned");
        return 0;
    }
    const Vector3 center = transform()->position();
    foamController->OnSpawnFoamStart(gridSize.x, gridSize.y, blockSize, center);
    const int mask = LayerMask::GetMask({"Water"});
    const float startX = blockSize * (static_cast<float>(gridSize.x) * -0.5f);
    const float startZ = blockSize * (static_cast<float>(gridSize.y) * -0.5f);
    const GameObject* blockTemplate = foamTemplate->gameObject();
    int made = 0;
    // Each new block moves a transform, and a query mirrors every collider
    // again when something moved: over a grid of a thousand rays that pass
    // costs ten times the rays. Mirrored once here, the rays see the water as
    // it stands; the blocks take part in no "Water" query.
    Physics::SyncTransforms();
    const bool autoSync = Physics::autoSyncTransforms();
    Physics::SetAutoSyncTransforms(false);
    for (int i = 0; i < gridSize.y; ++i) {
        for (int j = 0; j < gridSize.x; ++j) {
            const float rz = Random::Range(-randomOffset.z, randomOffset.z);
            const float rx = Random::Range(-randomOffset.x, randomOffset.x);
            const float x = startX + blockSize * static_cast<float>(j) + rx;
            const float z = startZ + blockSize * static_cast<float>(i) + rz;
            const Vector3 from{center.x + x, center.y + _raycastHeight, center.z + z};
            if (!Physics::Raycast(from, Vector3::down(), kRayLength, mask)) continue;
            GameObject* copy = Instantiate(blockTemplate, transform());
            FoamBlock* block = copy ? copy->GetComponent<FoamBlock>() : nullptr;
            if (!block) continue;
            // Each block's own draw: a running sum of the draws would walk the
            // field's height away from the water over a large grid.
            const float height = Random::Range(-randomOffset.y, randomOffset.y);
            copy->transform()->SetLocalPosition({x, height, z});
            block->OnCreate(j, i);
            foamController->AddBlock(block, j, i);
            if (foamRenderer) foamRenderer->Add(block);
            ++made;
        }
    }
    Physics::SetAutoSyncTransforms(autoSync);
    return made;
}

}  // namespace Pellmoor::Splashfin
