#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class Transform;

// Plays an AnimatorController on this object's hierarchy. Parameters are set
// by name or by id (StringToHash of the name); an unknown name logs one error
// per animator and does nothing.
//
// Evaluation order: the animation system runs after every Update and after
// the tweens, before LateUpdate, so LateUpdate code sees (and may adjust)
// this frame's pose. An enabled animator advances by the scaled frame time
// times `speed` (unscaled with `unscaledTime`); a disabled one holds its pose
// and its state. Advance(t) moves it by hand.
//
// The animator writes every property any clip of its controller animates,
// every frame: a state that does not animate one of them puts it back to the
// rest pose (the pose captured when the animator bound its transforms).
//
// An animator with no collider under it only moves what is seen: while
// nothing is shown (Presentation) it rests, state and pose. One with
// colliders below (a rig that turns into a ragdoll) keeps its state machine
// running, since the physics starts from its pose; while every one of those
// colliders is off, the physics cannot see the pose either, so it is written
// only when it can matter: every frame while a collider below is on, and
// otherwise once, just before the animator stops or its state is set by hand
// (the pose of the last frame, exactly what playing every frame would have
// left on the bones).
class Animator : public Behaviour {
    PELLMOOR_OBJECT(Animator, Behaviour)
public:
    Ref<AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;

    Animator() = default;
    ~Animator() override;
    static void Reflect(TypeBuilder<Animator>& t);

    // A stable id for a parameter or state name.
    static int StringToHash(std::string_view name);

    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);
    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    // A trigger reads true while it is set.
    bool GetBool(const std::string& name) const;
    bool GetBool(int id) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    void SetInteger(const std::string& name, int value);
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name) const;
    int GetInteger(int id) const;
    bool HasParameter(const std::string& name) const;

    // Jumps to a state at once (normalised time 0 = its start).
    void Play(const std::string& stateName);
    void Play(const std::string& stateName, float normalizedTime);
    // Cross-fades to a state over `seconds`.
    void CrossFade(const std::string& stateName, float seconds);
    // Back to the default state with default parameters and the rest pose,
    // and binds the tracks to the transforms found now.
    void Rebind();
    // Advances the state machine by `seconds` (times `speed`) and applies the pose.
    void Advance(float seconds);

    void SetController(AnimatorController* newController);
    // The state playing (the source state while a cross-fade runs).
    const std::string& GetCurrentStateName() const;
    // The state being faded in, or "" outside a transition.
    const std::string& GetNextStateName() const;
    bool IsInState(const std::string& stateName) const;
    bool IsInTransition() const { return _next >= 0; }
    // Time in the current state over the clip length (1.5: half way through
    // the second loop).
    float GetCurrentNormalizedTime() const;
    int GetCurrentStateIndex() const { return _current; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The animation system: advances every enabled animator.
    static void AdvanceAll(float deltaTime, float unscaledDeltaTime);
    static void ClearRegistry();

private:
    struct Parameter {
        int hash;
        AnimatorParameterType type;
        float f;
        int i;
        bool b;
    };
    struct Binding {
        std::string path;
        Ref<Transform> transform;
        uint8_t mask = 0;  // 1: position, 2: rotation, 4: scale
        Vector3 restPosition, restScale, restEuler;
        Quaternion restRotation;
    };
    struct TrackBinding {
        size_t track;
        int binding;
    };
    struct Pose {
        Vector3 position, scale;
        Quaternion rotation;
    };

    bool EnsureBound();
    void Bind();
    void RestorePose();
    void ResetParameters();
    void EnterState(int state, float normalizedTime);
    void BeginTransition(int state, float duration);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool ExitTimeReached(const AnimatorController::Transition& t, float before, float after) const;
    void Step(float seconds);
    void Evaluate();
    // Writes the pose that a resting rig has been holding back.
    void ApplyPendingPose();
    // Whether a collider below is on now (the physics sees the pose). Also
    // settles _cosmetic. The list of colliders below is looked up again only
    // after the hierarchy changed.
    bool LiveColliderBelow();
    void SampleState(int state, float time, std::vector<Pose>& out) const;
    float StateLength(int state) const;
    bool StateLoops(int state) const;
    const AnimationClip* StateClip(int state) const;

    // The parameter with this id if its type is one of `allowedTypes` (bits
    // of AnimatorParameterType); otherwise logs once and returns null.
    Parameter* FindParam(int hash, unsigned allowedTypes, const char* operation, std::string_view name);
    void ReportOnce(int key, const std::string& message) const;

    // Runtime state (never loaded or copied).
    const AnimatorController* _boundController = nullptr;
    int _boundVersion = -1;
    std::vector<Parameter> _params;
    std::vector<Binding> _bindings;
    std::vector<std::vector<TrackBinding>> _stateTracks;
    std::vector<Pose> _poseA, _poseB;
    int _current = -1;
    float _currentTime = 0;
    int _next = -1;
    float _nextTime = 0;
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    mutable std::vector<int> _reported;
    size_t _registrySlot = static_cast<size_t>(-1);
    int8_t _cosmetic = -1;  // no collider under it, so only ever seen (-1: not looked yet)
    bool _posePending = false;  // stepped while resting; the bones still hold an older pose
    std::vector<Ref<Behaviour>> _collidersBelow;
    uint64_t _collidersVersion = ~uint64_t(0);
};

}  // namespace Pellmoor::Platform
