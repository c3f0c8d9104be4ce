#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {

PELLMOOR_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// Whether a state repeats its clip: as the clip says, always, or once (then
// it holds the last pose).
PELLMOOR_ENUM(AnimatorStateLoop, Clip, Loop, Once)

// If: a trigger is set or a bool is true. IfNot: a bool is false.
// Greater / Less: a float or int against the threshold. Equals / NotEqual:
// an int against the threshold.
PELLMOOR_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
    PELLMOOR_RECORD(AnimatorParameter)
    static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;  // none: an empty state of one second
    float speed = 1;
    AnimatorStateLoop loop = AnimatorStateLoop::Clip;
    PELLMOOR_RECORD(AnimatorState)
    static void Reflect(TypeBuilder<AnimatorState>& t);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    PELLMOOR_RECORD(AnimatorCondition)
    static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

// From a state (or "Any": from every state) to another, when every condition
// holds and, with hasExitTime, once the source state's normalised time
// passes exitTime (every loop for exitTime < 1 in a looping state). The new
// state cross-fades in over `duration` seconds. The triggers a transition
// tests are consumed when it fires.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.1f;
    // For "Any" transitions: may it restart the state it leads to?
    bool canTransitionToSelf = true;
    PELLMOOR_RECORD(AnimatorTransition)
    static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

// An animation state machine (a settings asset shared by every animator
// that uses it). JSON:
//   { "type": "AnimatorController", "defaultState": "Idle",
//     "parameters": [ { "name": "Win", "type": "Trigger" },
//                     { "name": "Vertical", "type": "Float" } ],
//     "states": [ { "name": "Idle", "clip": "DuckIdle" },
//                 { "name": "Win", "clip": "DuckWin", "loop": "Once" } ],
//     "transitions": [ { "from": "Any", "to": "Win",
//                        "conditions": [ { "parameter": "Win", "mode": "If" } ] },
//                      { "from": "Win", "to": "Idle", "hasExitTime": true } ] }
// Problems (unknown states or parameters, conditions that do not fit the
// parameter's type) are logged once at load; the faulty transition is left out.
class AnimatorController : public ScriptableObject {
    PELLMOOR_OBJECT(AnimatorController, ScriptableObject)
public:
    static constexpr const char* kAnyState = "Any";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    static void Reflect(TypeBuilder<AnimatorController>& t);
    void OnLoaded() override { Prepare(); }

    // Checks the machine and builds its lookup tables; call it after
    // changing the fields from code.
    void Prepare();

    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    const std::vector<Transition>& compiledTransitions() const { return _transitions; }
    int defaultStateIndex() const { return _defaultState; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // The version grows with every Prepare, so animators notice changes.
    int version() const { return _version; }

private:
    std::vector<Transition> _transitions;
    int _defaultState = -1;
    int _version = 0;
};

}  // namespace Pellmoor::Platform
