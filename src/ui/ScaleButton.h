#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "ui/ButtonStateMachine.h"

namespace Pellmoor::Splashfin {

// A button look made of the object's own scale: `normal` when normal,
// `pressed` when pressed and when disabled. The look never blocks taps.
class ScaleButton : public Platform::Behaviour, public ButtonStateMachine {
    PELLMOOR_OBJECT(ScaleButton, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ScaleButton>& t);

    Platform::Vector3 normal{1.0f, 1.0f, 1.0f};
    Platform::Vector3 pressed{0.9f, 0.9f, 0.9f};

    void OnEnable() override { ReapplyLook(); }

protected:
    void ApplyLook(ButtonState state) override;
};

}  // namespace Pellmoor::Splashfin
