#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchAgent;
class DeathMatchController;

// A crown that floats over the strongest agent of the arena. Every physics
// step the registered agents are walked in id order; the first one with
// the highest power above 1 wears it. While every agent is at power 1 the
// crown is hidden.
class DeathMatchWinnerCrown : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchWinnerCrown, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchWinnerCrown>& t);

    Platform::Ref<Platform::GameObject> winnerCrown;
    Platform::Vector3 offset{0, 0, 0};  // added to the agent's crown point
    Platform::Ref<DeathMatchController> controller;

    void Awake() override;
    void FixedUpdate() override;

    // The agent that wears the crown now, or null.
    static DeathMatchAgent* FindWinner(const DeathMatchController& registry);

private:
    Platform::Ref<Platform::Transform> _crownTransform;
};

}  // namespace Pellmoor::Splashfin
