/*
 * Takes a foam block from untouchable through touchable to killed. OnCreate stores its cell,
 * ActivateCollider opens it to touches, and a kill tag arriving through Touch or the trigger
 * callback leads to Kill. Kill informs the destroyer, the renderer and the controller, which in
 * turn wakes the neighbouring blocks. Nothing here clears the killed state again.
 */
#include "world/FoamBlock.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "services/Vibrator.h"
#include "world/FoamController.h"
#include "world/FoamDestroyer.h"
#include "world/FoamRenderer.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamBlock::Reflect(TypeBuilder<FoamBlock>& t) {
    t.PELLMOOR_FIELD(killTags)
        .PELLMOOR_FIELD(foamDestroyer)
        .PELLMOOR_FIELD(foamController)
        .PELLMOOR_FIELD(foamCollider)
        .PELLMOOR_FIELD(foamShadow)
        .PELLMOOR_FIELD(destroyEffectOffset);
}

void FoamBlock::OnCreate(int x, int y) {
    _gridCoordinates = {x, y};
    _touchable = false;
    if (foamCollider) foamCollider->SetEnabled(false);
}

void FoamBlock::ActivateCollider() {
    if (_killed) return;
    _touchable = true;
    if (foamCollider) foamCollider->SetEnabled(true);
}

void FoamBlock::Touch(const std::string& tag) {
    if (_killed || !_touchable) return;
    if (std::find(killTags.begin(), killTags.end(), tag) == killTags.end()) return;
    Kill();
}

void FoamBlock::ShowShadow(bool value) {
    if (foamShadow) foamShadow->SetActive(value);
    if (_renderer) _renderer->SetShadow(this, value);
}

void FoamBlock::SetRenderer(FoamRenderer* renderer, int slot) {
    _renderer = renderer;
    _drawSlot = slot;
}

// Needs no test of _touchable, because OnCreate, ActivateCollider and Kill switch the collider
// together with that flag.
void FoamBlock::OnTriggerEnter(Collider* other) {
    if (_killed || !other || !other->gameObject()) return;
    const std::string& tag = other->gameObject()->tag();
    if (std::find(killTags.begin(), killTags.end(), tag) == killTags.end()) return;
    Kill();
}

void FoamBlock::Kill() {
    // Set before the calls below, so a touch arriving while they run returns early and the block
    // is not killed twice.
    _killed = true;
    _touchable = false;
    if (foamCollider) foamCollider->SetEnabled(false);
    // The hole's rim is drawn by the blocks around it now.
    ShowShadow(false);
    if (foamDestroyer) foamDestroyer->StartDestroyFoamBlock(transform());
    if (_renderer) _renderer->OnBlockShrinking(this);
    // Empties this block's cell, so later area touches no longer find it there.
    if (foamController) foamController->OnDestroyFoamBlock(_gridCoordinates.x, _gridCoordinates.y);
    Vibrator::Vibrate(Vibrator::VibrationType::FoamBlockDestroyed);
}

void FoamBlock::OnDisable() {
    if (_renderer) _renderer->Remove(this);
}

}  // namespace Pellmoor::Splashfin
