/*
 * Fills a rectangular grid with toys wherever a downward ray meets the spawn layer, and drops
 * single toys when an event asks for one. Both paths take their ray mask from SpawnMask, give up
 * when it is 0, and place toys under this spawner's transform. The event is listened to only
 * between OnEnable and OnDisable.
 */
#include "match/GridSpawner.h"

#include "match/DMToy.h"
#include "match/TemplatesList.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void GridSpawner::Reflect(TypeBuilder<GridSpawner>& t) {
    t.PELLMOOR_FIELD(orbTemplate)
        .PELLMOOR_FIELD(orbsList)
        .PELLMOOR_FIELD(blockSize)
        .PELLMOOR_FIELD(gridSize)
        .PELLMOOR_FIELD(spawnOnStart)
        .PELLMOOR_FIELD(spawnLayer)
        .PELLMOOR_FIELD(spawnInPositionEvent);
}

void GridSpawner::OnEnable() {
    if (spawnInPositionEvent) spawnInPositionEvent->Subscribe(this);
}

void GridSpawner::OnDisable() {
    if (spawnInPositionEvent) spawnInPositionEvent->Unsubscribe(this);
}

void GridSpawner::Start() {
    if (spawnOnStart) Spawn();
}

void GridSpawner::OnEvent(ScriptableEvent* e) {
    if (e && e == spawnInPositionEvent.get()) SpawnAtPosition(e->VectorParameter);
}

int GridSpawner::SpawnMask() const {
    const int layer = LayerMask::NameToLayer(spawnLayer);
    if (layer < 0) {
        Log::Error("GridSpawner '" + name() + "': unknown spawn layer \"" + spawnLayer + "\"; nothing is spawned");
        return 0;
    }
    // Turns a layer number into its bit: layer 4 gives mask 16. A known layer sets a bit, which
    // leaves 0 free to mean failure for the callers.
    return 1 << layer;
}

// The list takes precedence over the single template. If its draw is null, Spawn leaves that cell
// empty instead of falling back to orbTemplate.
GameObject* GridSpawner::CellTemplate() const {
    if (orbsList) return orbsList->GetRandomTemplate();
    return orbTemplate.get();
}

// Counting starts at minus half the grid's extent: with 4 columns and blockSize 1, x runs -2, -1,
// 0, 1.
Vector3 GridSpawner::CellPosition(int j, int i) const {
    return {blockSize * (-0.5f * static_cast<float>(gridSize.x)) + blockSize * static_cast<float>(j), 0.0f,
            blockSize * (-0.5f * static_cast<float>(gridSize.y)) + blockSize * static_cast<float>(i)};
}

int GridSpawner::Spawn() {
    const int mask = SpawnMask();
    if (mask == 0) return 0;
    if (!orbsList && !orbTemplate) {
        Log::Error("GridSpawner '" + name() + "': no toy template (orbTemplate or orbsList) is set");
        return 0;
    }
    // The ray starts above the spawner's position; its rotation and scale
    // do not turn or stretch the grid of rays.
    const Vector3 origin = transform()->position();
    int made = 0;
    for (int i = 0; i < gridSize.y; ++i) {
        for (int j = 0; j < gridSize.x; ++j) {
            const Vector3 local = CellPosition(j, i);
            const Vector3 start = origin + Vector3(local.x, kRayHeight, local.z);
            // Starting 100 above the spawner with a length of 200, the ray finds the layer down to
            // 100 below it.
            if (!Physics::Raycast(start, Vector3::down(), kGridRayLength, mask)) continue;
            GameObject* source = CellTemplate();
            if (!source) continue;
            // Made in place, so that nothing (a trail) sees it move there.
            GameObject* toy = Instantiate(source, transform()->TransformPoint(local), Quaternion::identity(), transform());
            if (!toy) continue;
            toy->transform()->SetLocalPosition(local);
            ++made;
        }
    }
    return made;
}

GameObject* GridSpawner::SpawnAtPosition(const Vector3& position) {
    const int mask = SpawnMask();
    // Drops use orbTemplate alone, so a spawner set up with only orbsList makes no dropped toys.
    if (mask == 0 || !orbTemplate) return nullptr;
    if (!Physics::Raycast(position + Vector3(0.0f, kRayHeight, 0.0f), Vector3::down(), kDropRayLength, mask))
        return nullptr;
    GameObject* toy = Instantiate(orbTemplate.get(), position, Quaternion::identity(), transform());
    if (!toy) return nullptr;
    Transform* t = toy->transform();
    Vector3 local = t->localPosition();
    // Only the height is reset: the toy rests at the spawner's local zero, like the grid's toys,
    // whatever height the event gave.
    local.y = 0.0f;
    t->SetLocalPosition(local);
    // Dropped toys are animated in, unlike those Spawn makes; one without a DMToy is still
    // returned.
    if (auto* dmToy = toy->GetComponent<DMToy>()) dmToy->Animate();
    return toy;
}

}  // namespace Pellmoor::Splashfin
