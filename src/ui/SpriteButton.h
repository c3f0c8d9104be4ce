#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonStateMachine.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// A button look made of objects: `normal`, `pressed` and (optionally)
// `disabled`, exactly one of them shown for the state. The look never
// blocks taps; handlers behind a disabled-looking button check their own
// conditions.
class SpriteButton : public Platform::Behaviour, public ButtonStateMachine {
    PELLMOOR_OBJECT(SpriteButton, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SpriteButton>& t);

    Platform::Ref<Platform::GameObject> normal;
    Platform::Ref<Platform::GameObject> pressed;
    Platform::Ref<Platform::GameObject> disabled;  // may be empty: nothing shows when disabled

    void OnEnable() override { ReapplyLook(); }

protected:
    void ApplyLook(ButtonState state) override;
};

}  // namespace Pellmoor::Splashfin
