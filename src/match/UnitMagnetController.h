#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class CoinsController;
class SimpleMagnet;
class ToysController;

// An agent's pickup magnet. Every physics step while active it claims the
// idle pickups, the agent's own toys and the grey toys within its radius
// that no other magnet holds, and hands them to its SimpleMagnet to pull.
class UnitMagnetController : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitMagnetController, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitMagnetController>& t);

    Platform::Ref<CoinsController> coinsController;
    Platform::Ref<ToysController> toysController;
    Platform::Ref<SimpleMagnet> magnet;
    float minMagnetRadius = 1.0f;
    float maxMagnetRadius = 2.0f;
    bool useTransformScale = true;  // the radius grows with the agent's root scale x

    void Awake() override;
    void FixedUpdate() override;

    // Re-reads the agent's scale for the magnet radius.
    void OnUnitPowerChange();
    // Lets go of an item that was collected by someone (the holding magnet,
    // if another one, lets go first).
    void FreeTarget(Platform::Transform* target);
    void FreeAllTargets();
    // Frees every held item, then switches the magnet on.
    void Activate();
    // Frees every held item and switches the magnet off (the agent is out,
    // or the finisher runs).
    void Kill();
    void SwitchToMinRadius();
    void SwitchToMaxRadius();

    bool IsActive() const { return _active; }
    bool IsMaxRadius() const { return _isMaxRadius; }
    float CurrentRadius() const;
    int PowerChangeCount() const { return _powerChanges; }

private:
    // True when the magnet took the item.
    bool Claim(Platform::Transform* item);
    // A toy, which the toy field is told about: it moves from now on.
    void ClaimToy(Platform::Transform* toy);

    float _sqrR = 0.0f;
    Platform::Ref<Platform::Transform> _cachedTransform;
    bool _active = false;
    int _agentId = -1;
    float _radiusScale = 1.0f;
    bool _isMaxRadius = false;
    int _powerChanges = 0;
};

}  // namespace Pellmoor::Splashfin
