#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Slider;
}

namespace Pellmoor::Splashfin {

// The volume slider of the settings screen, beside the sound switch (which
// keeps its meaning: off mutes whatever the volume). It shows the stored
// volume whenever it is enabled; a change sets the master volume at once
// and stores it.
class VolumeUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(VolumeUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<VolumeUI>& t);

    Platform::Ref<Platform::Slider> slider;

    void OnEnable() override;
    // Bound to the slider (0..1).
    void OnVolumeChanged(float value);
};

}  // namespace Pellmoor::Splashfin
