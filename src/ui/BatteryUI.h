#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class SwitchButton;
class TargetFrameRate;

// The battery-saving switch of the settings screen: on while the frame rate
// is capped low; a press changes the cap (stored).
class BatteryUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(BatteryUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<BatteryUI>& t);

    Platform::Ref<TargetFrameRate> targetFrameRate;
    Platform::Ref<SwitchButton> switchButton;

    void OnEnable() override { InitButton(); }
    // Again once the frame-rate component has applied the stored cap.
    void Start() override { InitButton(); }
    void InitButton();
    // Bound to the switch.
    void OnButtonClick();
};

}  // namespace Pellmoor::Splashfin
