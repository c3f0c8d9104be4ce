#pragma once
#include "platform/scene/Behaviour.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

// The frame-rate cap with its battery-saving mode: 60 frames a second
// normally, 30 when saving battery. The choice is stored under "target_fps".
class TargetFrameRate : public Platform::Behaviour {
    PELLMOOR_OBJECT(TargetFrameRate, Platform::Behaviour)
public:
    static constexpr int HIGH_FPS_CAP = 60;
    static constexpr int LOW_FPS_CAP = 30;
    static constexpr const char* TARGET_FPS_KEY = TextKeys::TARGET_FPS;

    static void Reflect(Platform::TypeBuilder<TargetFrameRate>& t);

    // Turns vertical sync off and applies the stored frame rate (default 60);
    // a stored value is used as it stands.
    void Start() override;

    // The current cap is exactly 30.
    bool IsBatterySavingMode() const;
    // 30 becomes 60, anything else becomes 30; stored and flushed.
    void ChangeMode();
};

}  // namespace Pellmoor::Splashfin
