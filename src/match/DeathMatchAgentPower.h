#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class ActionDMFindEnemy;
class ActionDMFindToy;
class ActionDMWander;
class DeathMatchAgentPowerData;
class MoveableBody;
class UnitMagnetController;

// An agent's power (a whole number, at least 1) and its pushing to the parts
// that follow it: the base speed, the magnet and a bot's search radii.
class DeathMatchAgentPower : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchAgentPower, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchAgentPower>& t);

    Platform::Ref<MoveableBody> moveableBody;
    Platform::Ref<UnitMagnetController> magnetController;  // may be empty
    Platform::Ref<DeathMatchAgentPowerData> powerData;
    Platform::Ref<ActionDMFindEnemy> actionDMFindEnemy;  // may be empty
    Platform::Ref<ActionDMFindToy> actionDMFindToy;      // may be empty
    Platform::Ref<ActionDMWander> actionWander;          // may be empty

    int GetPower() const { return _currentPower; }
    // Power + delta, but at least 1; then the dependents are told.
    void ChangePower(int delta);
    void OnStart() { OnPowerChange(); }
    // Speed (when the data says so), magnet, and the finders' radii.
    void OnPowerChange();

private:
    int _currentPower = 1;
};

}  // namespace Pellmoor::Splashfin
