#pragma once
#include <cstdint>

#include "platform/ui/EventSystem.h"

namespace Pellmoor::Splashfin {

// The state machine every button look shares: Normal, Pressed while a
// pointer holds it, Disabled until enabled again. A disabled button ignores
// the pointer; a release anywhere (inside or outside) ends a press. The look
// itself (objects shown, a scale) is the subclass's ApplyLook, called after
// every change and again when the component is re-enabled.
//
// A mixin rather than a component base: the looks stay direct Behaviours in
// the type registry, and the machine holds no engine state of its own.
class ButtonStateMachine : public Platform::IPointerDownHandler, public Platform::IPointerUpHandler {
public:
    enum class ButtonState : int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    void ToggleState(ButtonState state);
    void Enable(bool value);
    bool IsEnabled() const { return _state != ButtonState::Disabled; }
    ButtonState GetState() const { return _state; }

    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;

protected:
    // Shows the look of `state`; never changes the state.
    virtual void ApplyLook(ButtonState state) = 0;
    // For OnEnable: the look may have been changed while the button was off.
    void ReapplyLook() { ApplyLook(_state); }

private:
    ButtonState _state = ButtonState::Normal;
};

}  // namespace Pellmoor::Splashfin
