#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// An agent's pickup magnet. So far it keeps its switches (on or off, small
// or large radius) and is told when the agent's power (and so its size)
// changes; the attraction itself comes with the power-ups, reading the toy
// field's GetOwnedOrbs and GetIdleToys.
class UnitMagnetController : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitMagnetController, Platform::Behaviour)
public:
    // Re-reads the agent's scale for the magnet radius.
    void OnUnitPowerChange() { ++_powerChanges; }
    // Lets go of an item that was collected by someone.
    void FreeTarget(Platform::Transform* /*target*/) {}
    void Activate() { _active = true; }
    // Off for good (the agent is out, or the finisher runs).
    void Kill() { _active = false; }
    void SwitchToMinRadius() {
        Activate();
        _isMaxRadius = false;
    }
    void SwitchToMaxRadius() {
        Activate();
        _isMaxRadius = true;
    }
    bool IsActive() const { return _active; }
    bool IsMaxRadius() const { return _isMaxRadius; }
    int PowerChangeCount() const { return _powerChanges; }

private:
    int _powerChanges = 0;
    bool _active = false;
    bool _isMaxRadius = false;
};

}  // namespace Pellmoor::Splashfin
