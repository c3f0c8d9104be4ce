#pragma once
#include <string>

#include "core/ScriptableEvent.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class TemplatesList;

// Lays the toys out on a grid over the water, and drops grey toys where the
// grey-toy channel says. A cell gets a toy only when a ray straight down
// from high above it meets the spawn layer ("Water"), so the grid may be
// larger than the water and follow its outline.
class GridSpawner : public Platform::Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(GridSpawner, Platform::Behaviour)
public:
    // Height above the spawner (and above a drop position) the rays start at.
    static constexpr float kRayHeight = 100.0f;
    static constexpr float kGridRayLength = 200.0f;
    static constexpr float kDropRayLength = 10000.0f;

    static void Reflect(Platform::TypeBuilder<GridSpawner>& t);

    Platform::Ref<Platform::GameObject> orbTemplate;
    // When set, every cell draws one of these templates at random.
    Platform::Ref<TemplatesList> orbsList;
    float blockSize = 1.0f;
    // Cells along X (x) and along Z (y).
    Platform::Vector2Int gridSize{0, 0};
    // Off in the arena's levels: the match driver spawns.
    bool spawnOnStart = true;
    std::string spawnLayer = "Water";
    // The grey-toy drop channel (VectorParameter: the drop position); may be empty.
    Platform::Ref<ScriptableEvent> spawnInPositionEvent;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The grid; returns the number of toys made.
    int Spawn();
    // One grey toy at the position, over the spawn layer only; null when
    // there is none below.
    Platform::GameObject* SpawnAtPosition(const Platform::Vector3& position);
    void OnEvent(ScriptableEvent* e) override;

    // The local position of cell (column j, row i).
    Platform::Vector3 CellPosition(int j, int i) const;

private:
    int SpawnMask() const;
    Platform::GameObject* CellTemplate() const;
};

}  // namespace Pellmoor::Splashfin
