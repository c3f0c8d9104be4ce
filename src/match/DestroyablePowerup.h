#pragma once
#include <vector>

#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Collider;
class Rigidbody;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class ScriptableEvent;
class TimerBehaviour;

// A breakable crate. The first agent that touches it bursts it into pieces
// (its FractureObject), one grey toy is dropped near each piece, the pieces
// shrink away after `hideTime` and then the crate is destroyed, which frees
// its spawn point. A pickup on the same object is taken by the same contact.
class DestroyablePowerup : public Platform::Behaviour {
    PELLMOOR_OBJECT(DestroyablePowerup, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DestroyablePowerup>& t);

    Platform::Ref<Platform::Collider> myCollider;
    float hideTime = 1.0f;
    float animateTime = 0.5f;
    Platform::Ref<TimerBehaviour> timer;  // one on this object when empty
    Platform::Ref<ScriptableEvent> onDestroyEvent;  // the grey-toy drop channel; may be empty
    float destroyRadius = 3.0f;
    Platform::EventList onPlayerActionCallback;

    // Bound to the crate's agent trigger. Breaks the crate once.
    void OnTrigger(Platform::Collider* other);
    void OnDisable() override;

    bool IsBroken() const { return _broken; }
    const std::vector<Platform::Ref<Platform::Rigidbody>>& GetBodies() const { return _bodies; }

private:
    TimerBehaviour* Timer();
    void HidePieces();
    void Vanish();
    void DropToys();

    std::vector<Platform::Ref<Platform::Rigidbody>> _bodies;
    bool _broken = false;
};

}  // namespace Pellmoor::Splashfin
