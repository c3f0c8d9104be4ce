#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Animator;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// Drives the animators of a duck's body: the swim blend from the mover's
// speed and heading, and the win and attack triggers.
class HumanAnimator : public Platform::Behaviour {
    PELLMOOR_OBJECT(HumanAnimator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<HumanAnimator>& t);

    std::vector<Platform::Ref<Platform::Animator>> animators;
    Platform::Ref<Platform::Transform> weaponBone;

    // Every frame: "Horizontal" = the heading, "Vertical" = the speed.
    void Update() override;

    // Called by the mover every physics step.
    void SetInput(float velocity, float angle) {
        _velocity = velocity;
        _angle = angle;
    }
    float GetVelocity() const { return _velocity; }
    float GetAngle() const { return _angle; }
    void Enable(bool value);
    void SetWin();
    void AttackStomp();
    void AttackPunch();
    void AttackUppercut();
    void SetTrigger(int id);
    void SetBool(int id, bool value);
    bool HasWon() const { return _won; }

private:
    float _velocity = 0.0f;
    float _angle = 0.0f;
    bool _won = false;
};

}  // namespace Pellmoor::Splashfin
