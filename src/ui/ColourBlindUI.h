#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class SwitchButton;

// The colour-blind switch of the settings screen: shows the stored switch
// whenever it is enabled; a press turns the aid the other way (stored). The
// next match set-up reads it: a match already running keeps its colours.
class ColourBlindUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(ColourBlindUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ColourBlindUI>& t);

    Platform::Ref<SwitchButton> switchButton;

    void OnEnable() override { InitButton(); }
    void InitButton();
    // Bound to the switch.
    void OnButtonClick();
};

}  // namespace Pellmoor::Splashfin
