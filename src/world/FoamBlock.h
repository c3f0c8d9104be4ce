#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Collider;
class GameObject;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class FoamController;
class FoamDestroyer;
class FoamRenderer;

// One block of the foam field. It has no per-frame work: it is untouchable
// until a neighbour breaks (or something placed in the foam wakes it), so
// the thousands of untouched blocks cost nothing in the frame walks and take
// no part in the physics step. What a kill-tagged toucher reaches breaks:
// it leaves the grid at once and shrinks away through the shrink list.
//
// The shipped blocks carry no trigger collider: the ducks' FoamBreaker looks
// up the cells under them in the grid each step, which costs a few cells per
// duck where a frontier of trigger pairs cost a narrow-phase test per pair.
// A block with a trigger (foamCollider) is broken by its contacts as well.
class FoamBlock : public Platform::Behaviour {
    PELLMOOR_OBJECT(FoamBlock, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<FoamBlock>& t);

    std::vector<std::string> killTags;
    Platform::Ref<FoamDestroyer> foamDestroyer;
    Platform::Ref<FoamController> foamController;
    Platform::Ref<Platform::Collider> foamCollider;
    // May be empty: the field's renderer draws the shadow either way.
    Platform::Ref<Platform::GameObject> foamShadow;
    Platform::Vector3 destroyEffectOffset;

    // Stores the cell (column x, row y) and switches the trigger off.
    void OnCreate(int x, int y);
    // Makes the block touchable (and its trigger, when it has one, active).
    void ActivateCollider();
    bool touchable() const { return _touchable; }
    // Something carrying the tag touched the block: a kill tag breaks a
    // touchable block.
    void Touch(const std::string& tag);
    void ShowShadow(bool value);
    const Platform::Vector2Int& gridCoordinates() const { return _gridCoordinates; }

    void OnTriggerEnter(Platform::Collider* other) override;
    // A block switched off (finished shrinking, or its level hidden) is no
    // longer drawn.
    void OnDisable() override;

    // The instanced drawing of the field this block belongs to (may be none):
    // the block tells it when its look changes.
    void SetRenderer(FoamRenderer* renderer, int slot);
    int drawSlot() const { return _drawSlot; }
    void SetDrawSlot(int slot) { _drawSlot = slot; }
    int shadowSlot() const { return _shadowSlot; }
    void SetShadowSlot(int slot) { _shadowSlot = slot; }
    bool killed() const { return _killed; }

private:
    void Kill();

    Platform::Vector2Int _gridCoordinates;
    Platform::Ref<FoamRenderer> _renderer;
    int _drawSlot = -1;
    int _shadowSlot = -1;
    bool _killed = false;
    bool _touchable = false;
};

}  // namespace Pellmoor::Splashfin
