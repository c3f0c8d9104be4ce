#pragma once
#include "platform/assets/EventList.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class CharacterController;
}

namespace Pellmoor::Splashfin {

class HumanAnimator;
class InputControls;

// Moves an agent from its two-axis input, every physics step: a smooth turn
// toward the stick's direction and a move of the agent's capsule. With
// alwaysMove the agent swims forward at full speed all the time and the
// input only chooses the heading; without it a half-deflected stick moves it
// at half speed and a stick below 0.1 stands it still.
//
// A body moves only while it has an InputControls and its controller is
// enabled (an agent that is out has its controller switched off).
class MoveableBody : public Platform::Behaviour {
    PELLMOOR_OBJECT(MoveableBody, Platform::Behaviour)
public:
    // Deflections up to this length count as no input.
    static constexpr float kInputThreshold = 0.1f;
    // The least speed used for moving and turning (and for the swim
    // animation's speed ratio), whatever power and bonus say.
    static constexpr float kMinSpeed = 0.1f;

    static void Reflect(Platform::TypeBuilder<MoveableBody>& t);

    // Where the input is read; empty means the body does not move.
    Platform::Ref<InputControls> inputControls;
    // Base speed in units per second; set from power.
    float movementSpeed = 1.0f;
    // Turn smoothing: the turn's smoothing time is this over the speed, so
    // faster agents turn faster.
    float rotationSpeedFactor = 1.0f;
    Platform::Ref<Platform::CharacterController> characterController;
    Platform::Ref<HumanAnimator> humanAnimator;
    Platform::EventList onMove;  // after every move
    Platform::EventList onStop;  // every step without a move
    bool alwaysMove = false;

    void SetInputControls(InputControls* value);
    bool HasInputControls() const { return bool(inputControls); }
    InputControls* GetInputControls() const { return inputControls.get(); }
    void SetMaxSpeed(float value) { movementSpeed = value; }
    float GetMaxSpeed() const { return movementSpeed; }
    void SetSpeedBonus(float value) { _speedBonus = value; }
    float GetSpeedBonus() const { return _speedBonus; }
    void SetAlwaysMove(bool value) { alwaysMove = value; }
    // Drops the input for good and stands the swim animation still.
    void Stop();
    void OnMove() { onMove.Invoke(); }
    void OnStop() { onStop.Invoke(); }
    // Always zero (kept for the editor's gizmo).
    Platform::Vector3 GetVelocity() const { return _velocity; }

    // The move step.
    void FixedUpdate() override;

private:
    float _turnSmoothTime = 0.1f;
    float _turnSmoothVelocity = 0.0f;
    Platform::Vector3 _velocity{0, 0, 0};
    float _speedBonus = 0.0f;
};

}  // namespace Pellmoor::Splashfin
