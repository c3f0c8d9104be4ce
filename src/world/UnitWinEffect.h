#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The match winner's victory: the unit turns to face the camera and an
// optional decoration is shown. The turning tweens come with the unit
// effects; the decoration is switched already.
class UnitWinEffect : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitWinEffect, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitWinEffect>& t);

    Platform::Ref<Platform::GameObject> winEffect;

    void Awake() override;
    void ShowEffect();
};

}  // namespace Pellmoor::Splashfin
