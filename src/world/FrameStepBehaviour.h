#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A behaviour whose frame update is a step by the scaled frame time. Derived
// types implement FrameStep and are free to offer a public Update(float)
// of their own, which would otherwise overload the engine's frame hook.
class FrameStepBehaviour : public Platform::Behaviour {
    PELLMOOR_OBJECT(FrameStepBehaviour, Platform::Behaviour)
public:
    void Update() final;

protected:
    virtual void FrameStep(float deltaTime) { (void)deltaTime; }
};

}  // namespace Pellmoor::Splashfin
