#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The match winner's victory: the unit makes a half turn to face the camera
// (1.5 s, in-out sine, the full way round rather than the shortest) and an
// optional decoration is shown spinning once every 3 s. The decoration is
// hidden when the unit wakes; disabling the component stops both turns.
class UnitWinEffect : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitWinEffect, Platform::Behaviour)
public:
    static constexpr float kTurnTime = 1.5f;
    static constexpr float kTurnYaw = 180.0f;
    static constexpr float kSpinTime = 3.0f;

    static void Reflect(Platform::TypeBuilder<UnitWinEffect>& t);

    Platform::Ref<Platform::GameObject> winEffect;

    void Awake() override;
    void OnDisable() override;
    void ShowEffect();
};

}  // namespace Pellmoor::Splashfin
