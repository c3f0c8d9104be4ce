#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class SwitchButton;

// The sound switch of the settings screen. It shows the stored switch
// whenever it is enabled; a press turns the sound the other way, stores it,
// and, when the sound has just come on, plays the switch's own press sound
// as a sample.
class SoundUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(SoundUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SoundUI>& t);

    Platform::Ref<SwitchButton> switchButton;

    void OnEnable() override { InitSoundButton(); }
    void InitSoundButton();
    // Bound to the switch.
    void OnSoundToggle();

    // The switch as stored (through the sound manager when there is one).
    static bool IsSoundOn();
};

}  // namespace Pellmoor::Splashfin
