#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class SwitchButton;

// The vibration switch of the settings screen: shows the stored switch
// whenever it is enabled; a press turns vibration the other way (stored) and,
// when it has just come on, gives one sample pulse.
class TapticsUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(TapticsUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TapticsUI>& t);

    Platform::Ref<SwitchButton> switchButton;

    void OnEnable() override { InitButton(); }
    void InitButton();
    // Bound to the switch.
    void OnButtonClick();
};

}  // namespace Pellmoor::Splashfin
