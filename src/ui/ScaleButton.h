#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/EventSystem.h"

namespace Pellmoor::Splashfin {

// A button look made of the object's own scale: `normal` when normal,
// `pressed` when pressed and when disabled. The look never blocks taps.
class ScaleButton : public Platform::Behaviour,
                    public Platform::IPointerDownHandler,
                    public Platform::IPointerUpHandler {
    PELLMOOR_OBJECT(ScaleButton, Platform::Behaviour)
public:
    enum class ButtonState : int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    static void Reflect(Platform::TypeBuilder<ScaleButton>& t);

    Platform::Vector3 normal{1.0f, 1.0f, 1.0f};
    Platform::Vector3 pressed{0.9f, 0.9f, 0.9f};

    void ToggleState(ButtonState state);
    void Enable(bool value);
    bool IsEnabled() const { return _state != ButtonState::Disabled; }
    ButtonState GetState() const { return _state; }

    void OnEnable() override { ToggleState(_state); }
    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;

private:
    ButtonState _state = ButtonState::Normal;
};

}  // namespace Pellmoor::Splashfin
