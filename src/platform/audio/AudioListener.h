#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Platform {

// The ears of the scene: 3D sounds are panned and attenuated relative to the
// last enabled listener's position and orientation.
class AudioListener : public Behaviour {
    PELLMOOR_OBJECT(AudioListener, Behaviour)
public:
    AudioListener() = default;
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pellmoor::Platform
