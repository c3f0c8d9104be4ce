#pragma once
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class ActionDMFindCoin;
class ActionDMFindEnemy;
class ActionDMFindToy;
class ActionDMWander;
class DeathMatchAgent;
class InputControls;
class MoveableBody;
class TimerBehaviour;

// A bot's brain: a small target-seeking loop. It picks one target at a time
// (the nearest of its own toys, else the nearest arena pickup, else a wander point on the water) and turns
// the direction to it into smoothed stick input for the bot's mover, through
// an InputControls of its own. It re-thinks every thinkPeriod, when its item
// is collected, on any power change, on arrival and when it stops closing in
// on its target. It never hunts agents.
class DMBotBrain : public Platform::Behaviour {
    PELLMOOR_OBJECT(DMBotBrain, Platform::Behaviour)
public:
    enum class BranState { ChaseEnemy = 0, ChaseCoin = 1, ChaseToy = 2, Wander = 3, None = 4 };

    static void Reflect(Platform::TypeBuilder<DMBotBrain>& t);

    DMBotBrain();
    ~DMBotBrain() override;

    float thinkPeriod = 0.5f;
    // Its own timer (never the agent's activation timer); one is added when
    // the brain wakes without one.
    Platform::Ref<TimerBehaviour> thinkTimer;
    Platform::Ref<ActionDMFindCoin> findCoin;
    Platform::Ref<ActionDMFindEnemy> findEnemy;
    Platform::Ref<ActionDMFindToy> findToy;
    Platform::Ref<ActionDMWander> wander;
    float targetArriveDistance = 0.2f;  // squared
    float targetCloseCheckDSqr = 9.0f;  // squared
    // The mover; the one on the same object when empty.
    Platform::Ref<MoveableBody> moveableBody;
    float inputDumping = 0.1f;

    // Puts a brain on an agent that has none (the player's, for the
    // autopilot): finders and a think timer are added, the agent's mover gets
    // input of the brain's own, the agent learns its brain, and the brain is
    // switched on. Returns the brain (the existing one when there is one),
    // or null for a null agent.
    static DMBotBrain* AttachAutopilot(DeathMatchAgent* agent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void Think();
    void ReThink();
    void ClearTarget() { _currentTarget.reset(); }
    // The agent calls it for every collected item: a bot heading for it
    // thinks again.
    void CheckCollectableTarget(Platform::Transform* target);
    void OnToyCollected(Platform::Transform* toy) { CheckCollectableTarget(toy); }
    void OnCoinCollected(Platform::Transform* coin) { CheckCollectableTarget(coin); }
    void OnUnitPowerChange();
    // Gives the id to the toy finder (it searches this agent's own toys).
    void SetAgentId(int id);
    void SetAgentPower(int power) { _agentPower = power; }
    int GetAgentPower() const { return _agentPower; }
    Platform::Transform* FindToy();
    Platform::Transform* FindCoin();
    Platform::Transform* FindEnemy() { return nullptr; }
    // Stops: stick centred, target cleared, timer stopped, brain switched off.
    void Stop();

    Platform::Transform* GetCurrentTarget() const { return _currentTarget.get(); }
    BranState GetBrainState() const { return _brainState; }
    InputControls* GetInputControls() const { return _inputControls.get(); }
    Platform::Vector3 GetTargetInput() const { return _targetInput; }
    // How many times the brain has thought (for diagnostics).
    int GetThinkCount() const { return _thinkCount; }

    // Spherical interpolation of two vectors (direction by angle, length
    // linearly); a zero end falls back to a straight blend.
    static Platform::Vector3 Slerp(const Platform::Vector3& from, const Platform::Vector3& to, float t);

private:
    void EnsureInput();
    void EnsureTimer();
    void CheckTarget();
    void UpdateInput();

    Platform::Ref<Platform::Transform> _currentTarget;
    int _agentPower = 0;
    std::unique_ptr<InputControls> _ownedInput;
    Platform::Ref<InputControls> _inputControls;
    Platform::Vector3 _targetInput{0, 0, 0};
    Platform::Vector3 _currentInput{0, 0, 0};
    float _lastDist = 0.0f;
    BranState _brainState = BranState::None;
    int _thinkCount = 0;
};

}  // namespace Pellmoor::Splashfin
