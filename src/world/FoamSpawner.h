#pragma once
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class FoamBlock;
class FoamController;
class FoamRenderer;

// Fills the foam grid: one block per cell whose downward ray meets the
// "Water" layer, laid out around the spawner and registered with the grid.
class FoamSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(FoamSpawner, Platform::Behaviour)
public:
    static constexpr float _raycastHeight = 100.0f;
    static constexpr float kRayLength = 200.0f;

    static void Reflect(Platform::TypeBuilder<FoamSpawner>& t);

    Platform::Ref<FoamBlock> foamTemplate;
    float blockSize = 1.0f;
    // x: columns (width), y: rows (height).
    Platform::Vector2Int gridSize{0, 0};
    Platform::Vector3 randomOffset;
    bool spawnOnStart = true;
    Platform::Ref<FoamController> foamController;
    // The instanced drawing of the blocks (may be empty: then nothing is drawn).
    Platform::Ref<FoamRenderer> foamRenderer;

    void Start() override;
    // Fills the grid; returns the number of blocks made. A block size that
    // is not above 0, or a grid without a template or controller, is refused
    // with an error and makes nothing.
    int Spawn();
};

}  // namespace Pellmoor::Splashfin
