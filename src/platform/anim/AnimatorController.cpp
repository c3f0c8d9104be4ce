/*
 * Turns the name-based fields of a state machine into transitions that refer to states and
 * parameters by index. Prepare does the work once the fields are filled: it resolves names through
 * FindState and FindParameter, checks each condition with Fits, and logs what does not add up. A
 * transition it cannot resolve is dropped, while bad numbers fall back to usable ones. The stored
 * indices point into the states and parameters vectors, so reordering either one calls for another
 * Prepare.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.PELLMOOR_FIELD(name)
        .PELLMOOR_FIELD(type)
        .PELLMOOR_FIELD(defaultFloat)
        .PELLMOOR_FIELD(defaultInt)
        .PELLMOOR_FIELD(defaultBool);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.PELLMOOR_FIELD(name)
        .PELLMOOR_FIELD(clip)
        .PELLMOOR_FIELD(speed)
        .PELLMOOR_FIELD(loop);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.PELLMOOR_FIELD(parameter)
        .PELLMOOR_FIELD(mode)
        .PELLMOOR_FIELD(threshold);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.PELLMOOR_FIELD(from)
        .PELLMOOR_FIELD(to)
        .PELLMOOR_FIELD(conditions)
        .PELLMOOR_FIELD(hasExitTime)
        .PELLMOOR_FIELD(exitTime)
        .PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(canTransitionToSelf);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.PELLMOOR_FIELD(parameters)
        .PELLMOOR_FIELD(states)
        .PELLMOOR_FIELD(transitions)
        .PELLMOOR_FIELD(defaultState);
}

// Linear and case-sensitive; the first match wins, as the duplicate-name messages in Prepare
// promise. The -1 for an unknown name is also how a compiled transition writes "any state", so
// callers must tell the two apart.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {
// A trigger accepts only If, since IfNot is limited to bools. Equals and NotEqual refuse floats,
// and a mode outside the enum fits nothing.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If: return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot: return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
    }
    return false;
}
}  // namespace

namespace {
// Versions are unique across controllers, so an animator never mistakes a
// new controller at a reused address for the one it bound.
int g_versions = 0;
}  // namespace

// Each call takes a new version, even when no field changed, and empties the compiled list, so
// references to its elements must not be held across a call.
void AnimatorController::Prepare() {
    _version = ++g_versions;
    _transitions.clear();
    const std::string who = "animator controller '" + name() + "': ";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) Log::Error(who + "parameters[" + std::to_string(i) + "] has no name");
        // Comparing only with earlier entries reports each pair once: three parameters of one name
        // give three messages. Unnamed ones are skipped here because they were reported above.
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameters[i].name && !parameters[i].name.empty())
                Log::Error(who + "two parameters are named '" + parameters[i].name + "'; the first one is used");
    }
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        for (size_t j = 0; j < i; ++j)
            if (states[j].name == s.name) Log::Error(who + "two states are named '" + s.name + "'; the first one is used");
        // The correction is written back into the state itself. Zero and negative speeds are
        // finite and pass unchanged.
        if (!std::isfinite(s.speed)) {
            Log::Error(who + "state '" + s.name + "' has a speed that is not a number; using 1");
            s.speed = 1;
        }
        if (s.clip.IsStale()) Log::Error(who + "state '" + s.name + "' lost its clip");
    }
    _defaultState = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        int found = FindState(defaultState);
        if (found < 0) Log::Error(who + "no state named '" + defaultState + "' for the default state; using the first");
        else _defaultState = found;
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = who + "transitions[" + std::to_string(i) + "] (" + t.from + " -> " + t.to + "): ";
        Transition out{};
        out.from = t.from == kAnyState ? -1 : FindState(t.from);
        out.to = FindState(t.to);
        // "Any" is recognised before states are searched, so -1 is an error only when another name
        // was written.
        if (t.from != kAnyState && out.from < 0) {
            Log::Error(where + "no state named '" + t.from + "'");
            continue;
        }
        if (out.to < 0) {
            Log::Error(where + "no state named '" + t.to + "'");
            continue;
        }
        // A continue inside the inner loop would skip just one condition, so the flag carries the
        // failure out and the whole transition is dropped.
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions) {
            int p = FindParameter(c.parameter);
            if (p < 0) {
                Log::Error(where + "no parameter named '" + c.parameter + "'");
                ok = false;
                break;
            }
            if (!Fits(c.mode, parameters[static_cast<size_t>(p)].type)) {
                Log::Error(where + "the condition on '" + c.parameter + "' does not fit the parameter's type");
                ok = false;
                break;
            }
            out.conditions.push_back({p, c.mode, std::isfinite(c.threshold) ? c.threshold : 0.0f});
        }
        if (!ok) continue;
        // An exit time alone is enough: a transition without conditions stays if hasExitTime is
        // set.
        if (out.conditions.empty() && !t.hasExitTime) {
            Log::Error(where + "has neither conditions nor an exit time, so it could never wait; left out");
            continue;
        }
        out.hasExitTime = t.hasExitTime;
        // Zero is kept, but -0.5 or NaN becomes 1, the end of the clip. A duration of -0.2 becomes
        // 0, which means no fade.
        out.exitTime = std::isfinite(t.exitTime) && t.exitTime >= 0 ? t.exitTime : 1.0f;
        out.duration = std::isfinite(t.duration) && t.duration > 0 ? t.duration : 0.0f;
        out.canTransitionToSelf = t.canTransitionToSelf;
        // Written order is kept, but dropped entries close up: if transitions[0] is faulty,
        // transitions[1] is compiled at index 0.
        _transitions.push_back(std::move(out));
    }
}

}  // namespace Pellmoor::Platform
