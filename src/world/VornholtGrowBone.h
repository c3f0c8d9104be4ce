#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Lengthens an agent's body as its stepped power grows. The bone chain
// comes with the bone rigs; the size steps already report to it.
class VornholtGrowBone : public Platform::Behaviour {
    PELLMOOR_OBJECT(VornholtGrowBone, Platform::Behaviour)
public:
    void OnBodyGrow(int power) { _lastPower = power; }
    int GetLastPower() const { return _lastPower; }

private:
    int _lastPower = 0;
};

}  // namespace Pellmoor::Splashfin
