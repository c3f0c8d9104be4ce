#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventSystem.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// A button look made of objects: `normal`, `pressed` and (optionally)
// `disabled`, exactly one of them shown for the state. The look never
// blocks taps; handlers behind a disabled-looking button check their own
// conditions.
class SpriteButton : public Platform::Behaviour,
                     public Platform::IPointerDownHandler,
                     public Platform::IPointerUpHandler {
    PELLMOOR_OBJECT(SpriteButton, Platform::Behaviour)
public:
    enum class ButtonState : int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    static void Reflect(Platform::TypeBuilder<SpriteButton>& t);

    Platform::Ref<Platform::GameObject> normal;
    Platform::Ref<Platform::GameObject> pressed;
    Platform::Ref<Platform::GameObject> disabled;  // may be empty: nothing shows when disabled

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
