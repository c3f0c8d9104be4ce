/*
 * Plays the states of an AnimatorController on an object and the transforms below it. AdvanceAll
 * walks a registry of enabled animators; each binds its tracks to transforms (EnsureBound), moves
 * its clocks and picks a transition (Step), then samples and writes the pose (Evaluate). While
 * nothing is shown the write can be put off, and _posePending records that it is owed, so calls
 * that change the state or the bindings settle it first. Parameters are a copy per animator,
 * looked up by name hash, and go back to their defaults on every bind.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Bits of a binding's mask. They mark the properties that some track drives; only those are
// written or restored.
constexpr uint8_t kPosition = 1, kRotation = 2, kScale = 4;
constexpr size_t kNoSlot = static_cast<size_t>(-1);
const std::string kEmpty;

using Type = AnimatorParameterType;
// One bit per type lets a FindParam caller allow several, as GetBool does with bool and trigger.
constexpr unsigned Bit(Type t) { return 1u << static_cast<unsigned>(t); }

// holes counts the entries nulled since the list was last closed up; at 0 AdvanceAll skips that
// work.
struct Registry {
    std::vector<Animator*> animators;
    size_t holes = 0;
};
// Never destroyed: animators may go away during the program's exit.
Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

// Exact, without a tolerance: Evaluate skips a write only when it would change nothing, so slow
// movement is not lost.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The registry hands out slots; a removed animator leaves a hole that the
// next AdvanceAll closes.
void AddToRegistry(Animator* a, size_t& slot) {
    // A second entry would advance the animator twice a frame.
    if (slot != kNoSlot) return;
    slot = R().animators.size();
    R().animators.push_back(a);
}

void RemoveFromRegistry(size_t& slot) {
    if (slot == kNoSlot) return;
    if (slot < R().animators.size()) {
        // Nulled, not erased: the slots of later animators are indexes into this list and would
        // all be off by one.
        R().animators[slot] = nullptr;
        ++R().holes;
    }
    // Makes a repeated call harmless: OnDisable, OnDestroy and the destructor can each come here
    // for the same animator.
    slot = kNoSlot;
}
}  // namespace

Animator::~Animator() { RemoveFromRegistry(_registrySlot); }

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.PELLMOOR_FIELD(controller)
        .PELLMOOR_FIELD(speed)
        .PELLMOOR_FIELD(unscaledTime)
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Method("Rebind", &Animator::Rebind);
}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, so a name has the same id
        // whether char is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Lifecycle and registry -------------------------------------------------

void Animator::Awake() { EnsureBound(); }

void Animator::OnEnable() { AddToRegistry(this, _registrySlot); }

void Animator::OnDisable() {
    // A rig about to go limp hands its pose to the physics; one being
    // destroyed is never read again.
    if (_posePending && !(gameObject() && gameObject()->IsDestroyRequested())) ApplyPendingPose();
    RemoveFromRegistry(_registrySlot);
}

void Animator::OnDestroy() { OnDisable(); }

void Animator::AdvanceAll(float deltaTime, float unscaledDeltaTime) {
    Registry& r = R();
    const bool shown = Presentation::Active();
    // No animator code calls out to game code, so the list holds still.
    for (size_t i = 0; i < r.animators.size(); ++i) {
        Animator* a = r.animators[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        const float seconds = a->unscaledTime ? unscaledDeltaTime : deltaTime;
        // With nothing shown, a pose matters only to colliders. With no collider below, the
        // animator stands still, clocks and triggers included. With colliders of which none is
        // live, the states move on and the pose is owed. With a live one it advances in full, as
        // when shown.
        if (!shown && !a->LiveColliderBelow()) {
            if (a->_cosmetic) continue;
            if (a->EnsureBound()) {
                a->Step(std::isfinite(seconds) ? seconds : 0.0f);
                a->_posePending = true;
            }
            continue;
        }
        a->Advance(seconds);
    }
    if (r.holes == 0) return;
    // Closes the holes in place and in order; out never passes the reading position, so no entry
    // is lost. From [A, null, C] comes [A, C], and C's slot goes from 2 to 1. With the old slot,
    // C's removal would miss its entry or null another's.
    size_t out = 0;
    for (Animator* a : r.animators) {
        if (!a) continue;
        a->_registrySlot = out;
        r.animators[out++] = a;
    }
    r.animators.resize(out);
    r.holes = 0;
}

bool Animator::LiveColliderBelow() {
    Transform* root = transform();
    if (!root) return false;
    // The collider list is rebuilt when the subtree's stamp has changed or no list was made yet
    // (_cosmetic below 0). Whether a listed collider is live is not cached but asked on each call.
    if (_collidersVersion != root->subtreeStamp() || _cosmetic < 0) {
        _collidersVersion = root->subtreeStamp();
        _collidersBelow.clear();
        if (GameObject* go = gameObject())
            for (Collider* c : go->GetComponentsInChildren<Collider>(true)) _collidersBelow.emplace_back(c);
        _cosmetic = _collidersBelow.empty() ? 1 : 0;
    }
    for (const Ref<Behaviour>& c : _collidersBelow)
        if (c && c->isActiveAndEnabled()) return true;
    return false;
}

void Animator::ApplyPendingPose() {
    // Evaluate clears the flag, so a second call does nothing.
    if (_posePending) Evaluate();
}

void Animator::ClearRegistry() {
    // The slots go with the list, or a later disable would null an entry in the new one. A cleared
    // animator is advanced again only after its next OnEnable.
    for (Animator* a : R().animators)
        if (a) a->_registrySlot = kNoSlot;
    R().animators.clear();
    R().holes = 0;
}

// Binding ------------------------------------------------------------------

bool Animator::EnsureBound() {
    const AnimatorController* c = controller.get();
    // The controller's pointer and version tell whether the bindings still fit, so a swapped or
    // changed controller is noticed at the next call. The owed pose has to be written before Bind
    // drops the bindings it goes through. Afterwards parameters are at their defaults and the
    // default state starts at 0.
    if (c != _boundController || (c && c->version() != _boundVersion)) {
        ApplyPendingPose();
        Bind();
        ResetParameters();
        EnterState(c ? c->defaultStateIndex() : -1, 0);
    }
    return c && _current >= 0;
}

void Animator::Bind() {
    const AnimatorController* c = controller.get();
    _boundController = c;
    _boundVersion = c ? c->version() : -1;
    _bindings.clear();
    _stateTracks.clear();
    if (!c) return;
    Transform* root = transform();
    _stateTracks.resize(c->states.size());
    std::vector<std::string> missing;
    for (size_t s = 0; s < c->states.size(); ++s) {
        const AnimationClip* clip = c->states[s].clip.get();
        // A state without a clip keeps an empty track list and is later sampled as the rest pose.
        if (!clip) continue;
        for (size_t k = 0; k < clip->tracks.size(); ++k) {
            const AnimationTrack& track = clip->tracks[k];
            int found = -1;
            for (size_t b = 0; b < _bindings.size(); ++b)
                if (_bindings[b].path == track.path) found = static_cast<int>(b);
            if (found < 0) {
                Transform* t = !root ? nullptr : (track.path.empty() ? root : root->Find(track.path));
                if (!t) {
                    // A path used by several states is reported once per Bind. Its tracks are left
                    // out and the others still play.
                    if (std::find(missing.begin(), missing.end(), track.path) == missing.end()) {
                        missing.push_back(track.path);
                        Log::Error("animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                                   "': clip '" + clip->name() + "' animates '" + track.path +
                                   "', which is not below it");
                    }
                    continue;
                }
                Binding b;
                b.path = track.path;
                b.transform = Ref<Transform>(t);
                // The rest pose is whatever the transform holds now, which is why Rebind and
                // SetController call RestorePose first. With a rest y of 1 and an offset of 0.05
                // applied, binding without it would make 1.05 the new base.
                b.restPosition = t->localPosition();
                b.restRotation = t->localRotation();
                b.restEuler = t->localEulerAngles();
                b.restScale = t->localScale();
                _bindings.push_back(std::move(b));
                found = static_cast<int>(_bindings.size()) - 1;
            }
            Binding& b = _bindings[static_cast<size_t>(found)];
            // The mask gathers the properties of all states, so one that a single state drives is
            // written in the other states as well, at its rest value.
            b.mask |= track.property == AnimatedProperty::LocalPosition   ? kPosition
                      : track.property == AnimatedProperty::LocalRotation ? kRotation
                                                                          : kScale;
            // Kept as indexes, since _bindings still grows in this loop and pointers into it would
            // go stale.
            _stateTracks[s].push_back({k, found});
        }
    }
    // SampleState writes by binding index and does not resize, so both buffers need one pose per
    // binding.
    _poseA.resize(_bindings.size());
    _poseB.resize(_bindings.size());
}

void Animator::ResetParameters() {
    _params.clear();
    const AnimatorController* c = controller.get();
    if (!c) return;
    // Must keep the controller's order: transition conditions refer to parameters by index.
    for (const AnimatorParameter& p : c->parameters)
        _params.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::RestorePose() {
    for (const Binding& b : _bindings) {
        Transform* t = b.transform.get();
        if (!t) continue;
        if (b.mask & kPosition) t->SetLocalPosition(b.restPosition);
        if (b.mask & kRotation) t->SetLocalRotation(b.restRotation);
        if (b.mask & kScale) t->SetLocalScale(b.restScale);
    }
}

void Animator::Rebind() {
    ApplyPendingPose();
    RestorePose();
    Bind();
    ResetParameters();
    const AnimatorController* c = controller.get();
    EnterState(c ? c->defaultStateIndex() : -1, 0);
}

void Animator::SetController(AnimatorController* newController) {
    ApplyPendingPose();
    RestorePose();
    controller = Ref<AnimatorController>(newController);
    // Binds again only if the pointer or version differs. Setting the controller already in use
    // puts the rest pose back, but its state and parameters carry on.
    EnsureBound();
}

// States -------------------------------------------------------------------

const AnimationClip* Animator::StateClip(int state) const {
    const AnimatorController* c = controller.get();
    if (!c || state < 0 || static_cast<size_t>(state) >= c->states.size()) return nullptr;
    return c->states[static_cast<size_t>(state)].clip.get();
}

float Animator::StateLength(int state) const {
    const AnimationClip* clip = StateClip(state);
    // A state without a clip counts as one second long, so its normalised time equals its seconds.
    return clip ? clip->duration() : 1.0f;
}

bool Animator::StateLoops(int state) const {
    const AnimatorController* c = controller.get();
    if (!c || state < 0 || static_cast<size_t>(state) >= c->states.size()) return false;
    // The state's own setting beats the clip's flag. A state that defers to a clip it does not
    // have counts as looping.
    switch (c->states[static_cast<size_t>(state)].loop) {
        case AnimatorStateLoop::Loop: return true;
        case AnimatorStateLoop::Once: return false;
        case AnimatorStateLoop::Clip: break;
    }
    const AnimationClip* clip = StateClip(state);
    return clip ? clip->loop : true;
}

void Animator::EnterState(int state, float normalizedTime) {
    _current = state;
    // Normalised time counts in clip lengths: 0.5 in a state of 1.2 seconds starts at 0.6.
    // Negative values start at 0.
    _currentTime = state >= 0 ? std::max(0.0f, normalizedTime) * StateLength(state) : 0.0f;
    // Also ends a crossfade that is under way.
    _next = -1;
    _nextTime = 0;
    _fadeElapsed = _fadeDuration = 0;
}

void Animator::BeginTransition(int state, float duration) {
    if (duration <= 0) {
        EnterState(state, 0);
        return;
    }
    // CrossFade can get here in the middle of a fade. The blend then starts over from the current
    // state, and the earlier target's share of the pose is dropped at once.
    _next = state;
    _nextTime = 0;
    _fadeElapsed = 0;
    _fadeDuration = duration;
}

void Animator::Play(const std::string& stateName) { Play(stateName, 0.0f); }

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!EnsureBound()) {
        // The colon sets this key's text apart from plain parameter names, whose hashes go into
        // the same list. The key is fixed, so the report comes once whichever state was asked for.
        ReportOnce(StringToHash("play:"), "animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                                              "': Play(\"" + stateName + "\") without a controller");
        return;
    }
    int state = controller->FindState(stateName);
    if (state < 0) {
        ReportOnce(StringToHash("state:" + stateName), "animator on '" + gameObject()->name() +
                                                           "': no state named '" + stateName + "'");
        return;
    }
    // The owed pose can be worked out only while _current and _currentTime still describe the old
    // state. The new state's pose follows with a later advance.
    ApplyPendingPose();
    EnterState(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    // Without a controller this returns silently, unlike Play.
    if (!EnsureBound()) return;
    int state = controller->FindState(stateName);
    if (state < 0) {
        ReportOnce(StringToHash("state:" + stateName), "animator on '" + gameObject()->name() +
                                                           "': no state named '" + stateName + "'");
        return;
    }
    ApplyPendingPose();
    BeginTransition(state, std::isfinite(seconds) ? seconds : 0.0f);
}

const std::string& Animator::GetCurrentStateName() const {
    const AnimatorController* c = controller.get();
    // The result is a reference, so the empty answer needs a string that outlives the call.
    if (!c || _current < 0 || static_cast<size_t>(_current) >= c->states.size()) return kEmpty;
    return c->states[static_cast<size_t>(_current)].name;
}

const std::string& Animator::GetNextStateName() const {
    const AnimatorController* c = controller.get();
    if (!c || _next < 0 || static_cast<size_t>(_next) >= c->states.size()) return kEmpty;
    return c->states[static_cast<size_t>(_next)].name;
}

// During a crossfade this still answers for the outgoing state; the target becomes current when
// the fade ends.
bool Animator::IsInState(const std::string& stateName) const { return GetCurrentStateName() == stateName; }

float Animator::GetCurrentNormalizedTime() const {
    if (_current < 0) return 0;
    // Not wrapped: two and a half loops give 2.5.
    return _currentTime / StateLength(_current);
}

// Advancing ----------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    // Every condition has to hold. An empty list passes, which lets a transition depend on its
    // exit time alone.
    for (const AnimatorController::Condition& c : t.conditions) {
        // An index out of range fails the whole transition; Step relies on this when it indexes
        // _params unchecked to clear triggers.
        if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= _params.size()) return false;
        const Parameter& p = _params[static_cast<size_t>(c.parameter)];
        float value = p.type == Type::Float ? p.f : static_cast<float>(p.i);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!p.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Strict, like Less below: a value equal to the threshold passes neither.
                if (!(value > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(value < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float, so it is rounded: 2.9999 compares as 3, where a plain
                // cast would give 2.
                if (p.i != static_cast<int>(std::lround(c.threshold))) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p.i == static_cast<int>(std::lround(c.threshold))) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& t, float before, float after) const {
    const float e = t.exitTime;
    // Measured against the total time, so once reached it stays reached. An exit time of 1.5 waits
    // for one and a half loops.
    if (!StateLoops(_current) || e >= 1.0f) return after >= e;
    // Looping: once each loop, when the play head passes the mark.
    return std::floor(after - e) > std::floor(before - e);
}

void Animator::Step(float seconds) {
    const AnimatorController* c = controller.get();
    if (!c || _current < 0) return;
    float dt = seconds * speed;
    // A negative or NaN step becomes 0 but does not return: transitions are still tested, so a
    // trigger works while time stands still.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    auto stateSpeed = [&](int s) { return std::max(0.0f, c->states[static_cast<size_t>(s)].speed); };

    const float length = StateLength(_current);
    const float before = _currentTime / length;
    _currentTime += dt * stateSpeed(_current);
    const float after = _currentTime / length;

    // No transition is tested during a fade, so triggers set meanwhile wait until the step after
    // it ends. Both states keep playing.
    if (_next >= 0) {
        _nextTime += dt * stateSpeed(_next);
        // The fade follows the animator's speed but not the states': at speed 2 a fade of 0.2
        // seconds takes 0.1.
        _fadeElapsed += dt;
        if (_fadeElapsed >= _fadeDuration) {
            _current = _next;
            // The target keeps the time it has played during the fade, so it does not jump back to
            // its start.
            _currentTime = _nextTime;
            _next = -1;
        }
        return;
    }
    const auto& transitions = c->compiledTransitions();
    // "Any" transitions first, then the current state's, each in list order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorController::Transition& t : transitions) {
            if (pass == 0 ? t.from != -1 : t.from != _current) continue;
            // Without this, an "any" transition whose conditions go on holding would keep
            // restarting its own target.
            if (t.from == -1 && t.to == _current && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            if (t.hasExitTime && !ExitTimeReached(t, before, after)) continue;
            // Triggers are used up only by the transition taken, after all its tests. One that
            // still waits for its exit time keeps its trigger set.
            for (const AnimatorController::Condition& cond : t.conditions) {
                Parameter& p = _params[static_cast<size_t>(cond.parameter)];
                if (p.type == Type::Trigger) p.b = false;
            }
            BeginTransition(t.to, t.duration);
            return;
        }
    }
}

void Animator::SampleState(int state, float time, std::vector<Pose>& out) const {
    // Each binding starts at rest, so what this state does not drive returns there instead of
    // keeping the last state's value.
    for (size_t i = 0; i < _bindings.size(); ++i)
        out[i] = {_bindings[i].restPosition, _bindings[i].restScale, _bindings[i].restRotation};
    const AnimationClip* clip = StateClip(state);
    if (!clip || state < 0 || static_cast<size_t>(state) >= _stateTracks.size()) return;
    const float t = clip->LocalTime(time, StateLoops(state));
    for (const TrackBinding& tb : _stateTracks[static_cast<size_t>(state)]) {
        // The index dates from Bind; a clip that has fewer tracks by now must not be read past its
        // end.
        if (tb.track >= clip->tracks.size()) continue;
        const AnimationTrack& track = clip->tracks[tb.track];
        const Binding& b = _bindings[static_cast<size_t>(tb.binding)];
        Pose& p = out[static_cast<size_t>(tb.binding)];
        const AnimationCurve* curves[3] = {&track.x, &track.y, &track.z};
        bool has[3];
        float v[3];
        for (int k = 0; k < 3; ++k) {
            has[k] = curves[k]->length() > 0;
            // 0 is neutral for relative positions and rotations. Scale multiplies, so its case
            // tests has[k] instead.
            v[k] = has[k] ? curves[k]->Evaluate(t) : 0.0f;
        }
        // Each case computes from the rest pose and not from p, so when two tracks of a state
        // drive the same property of one transform, the later one wins.
        switch (track.property) {
            case AnimatedProperty::LocalPosition:
                for (int k = 0; k < 3; ++k) {
                    float rest = b.restPosition[k];
                    p.position[k] = track.absolute ? (has[k] ? v[k] : rest) : rest + v[k];
                }
                break;
            case AnimatedProperty::LocalRotation:
                if (track.absolute) {
                    // An absolute track on y alone keeps the rest pose's x and z angles.
                    Vector3 e = b.restEuler;
                    for (int k = 0; k < 3; ++k)
                        if (has[k]) e[k] = v[k];
                    p.rotation = Quaternion::Euler(e);
                } else {
                    // Quaternion products do not commute, so the order of the factors matters.
                    p.rotation = b.restRotation * Quaternion::Euler(v[0], v[1], v[2]);
                }
                break;
            case AnimatedProperty::LocalScale:
                for (int k = 0; k < 3; ++k) {
                    float rest = b.restScale[k];
                    // For a rest scale of 2 and a key of 1.5 this gives 3, or 1.5 when absolute.
                    // Without keys the rest scale stays.
                    p.scale[k] = has[k] ? (track.absolute ? v[k] : rest * v[k]) : rest;
                }
                break;
        }
    }
}

void Animator::Evaluate() {
    // Cleared before the early return, so an animator with nothing to write does not stay in debt.
    _posePending = false;
    if (_bindings.empty() || _current < 0) return;
    SampleState(_current, _currentTime, _poseA);
    if (_next >= 0) {
        SampleState(_next, _nextTime, _poseB);
        // 0.05 seconds into a fade of 0.2 gives 0.25: a quarter of the target's pose and the rest
        // from the outgoing one.
        float w = _fadeDuration > 0 ? Mathf::Clamp01(_fadeElapsed / _fadeDuration) : 1.0f;
        for (size_t i = 0; i < _poseA.size(); ++i) {
            _poseA[i].position = Vector3::Lerp(_poseA[i].position, _poseB[i].position, w);
            _poseA[i].scale = Vector3::Lerp(_poseA[i].scale, _poseB[i].scale, w);
            _poseA[i].rotation = Quaternion::Slerp(_poseA[i].rotation, _poseB[i].rotation, w);
        }
    }
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Transform* t = _bindings[i].transform.get();
        // A binding whose transform is gone is passed over; the others are still written.
        if (!t) continue;
        const Pose& p = _poseA[i];
        const uint8_t mask = _bindings[i].mask;
        if ((mask & kPosition) && !Same(t->localPosition(), p.position)) t->SetLocalPosition(p.position);
        if ((mask & kRotation) && !Same(t->localRotation(), p.rotation)) t->SetLocalRotation(p.rotation);
        if ((mask & kScale) && !Same(t->localScale(), p.scale)) t->SetLocalScale(p.scale);
    }
}

void Animator::Advance(float seconds) {
    if (!EnsureBound()) return;
    // A delta that is not finite counts as 0, and the pose is written all the same.
    Step(std::isfinite(seconds) ? seconds : 0.0f);
    Evaluate();
}

// Parameters ---------------------------------------------------------------

void Animator::ReportOnce(int key, const std::string& message) const {
    // Rebind and SetController leave this list alone, so a problem reported once is not repeated
    // under a new controller.
    if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) return;
    _reported.push_back(key);
    Log::Error(message);
}

namespace {
const char* TypeName(Type t) {
    switch (t) {
        case Type::Float: return "float";
        case Type::Int: return "int";
        case Type::Bool: return "bool";
        case Type::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

Animator::Parameter* Animator::FindParam(int hash, unsigned allowed, const char* operation, std::string_view name) {
    // The message is put together only when there is something to report:
    // parameters are set every frame.
    auto call = [&] {
        std::string text =
            "animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': " + operation + "(";
        if (name.empty())
            text.append("id ").append(std::to_string(hash));
        else
            text.append(1, '"').append(name).append(1, '"');
        return text;
    };
    // Binding comes first, so a parameter can be set before Awake; otherwise the first bind would
    // reset it to its default. The pointer returned is good only until the next bind, which
    // refills _params.
    if (!EnsureBound()) {
        ReportOnce(StringToHash("controller:"), call() + ") without a controller");
        return nullptr;
    }
    for (Parameter& p : _params) {
        if (p.hash != hash) continue;
        if (!(allowed & Bit(p.type))) {
            // The altered key keeps this report apart from the one for a missing parameter with
            // the same hash, so neither silences the other.
            ReportOnce(hash ^ 0x2545F491, call() + ") on a " + TypeName(p.type) + " parameter");
            return nullptr;
        }
        return &p;
    }
    ReportOnce(hash, call() + "): no such parameter");
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    // Stays set until Step takes a transition that tests it or ResetTrigger clears it. Setting it
    // twice before then counts once.
    if (Parameter* p = FindParam(StringToHash(name), Bit(Type::Trigger), "SetTrigger", name)) p->b = true;
}
void Animator::SetTrigger(int id) {
    // An id has no name to show, so the empty one makes FindParam print the number in its reports.
    if (Parameter* p = FindParam(id, Bit(Type::Trigger), "SetTrigger", {})) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParam(StringToHash(name), Bit(Type::Trigger), "ResetTrigger", name)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = FindParam(id, Bit(Type::Trigger), "ResetTrigger", {})) p->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = FindParam(StringToHash(name), Bit(Type::Bool), "SetBool", name)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindParam(id, Bit(Type::Bool), "SetBool", {})) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    // The cast is needed because FindParam may bind on first use, so even this const getter can
    // reset the state and parameters. The getters below do the same.
    auto* self = const_cast<Animator*>(this);
    const Parameter* p = self->FindParam(StringToHash(name), Bit(Type::Bool) | Bit(Type::Trigger), "GetBool", name);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    auto* self = const_cast<Animator*>(this);
    const Parameter* p = self->FindParam(id, Bit(Type::Bool) | Bit(Type::Trigger), "GetBool", {});
    return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    // NaN and infinity are stored as 0, since a NaN would fail both Greater and Less.
    if (Parameter* p = FindParam(StringToHash(name), Bit(Type::Float), "SetFloat", name))
        p->f = std::isfinite(value) ? value : 0.0f;
}
void Animator::SetFloat(int id, float value) {
    if (Parameter* p = FindParam(id, Bit(Type::Float), "SetFloat", {})) p->f = std::isfinite(value) ? value : 0.0f;
}
float Animator::GetFloat(const std::string& name) const {
    auto* self = const_cast<Animator*>(this);
    const Parameter* p = self->FindParam(StringToHash(name), Bit(Type::Float), "GetFloat", name);
    // A missing parameter or one of another type reads as 0, after one report.
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    auto* self = const_cast<Animator*>(this);
    const Parameter* p = self->FindParam(id, Bit(Type::Float), "GetFloat", {});
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Parameter* p = FindParam(StringToHash(name), Bit(Type::Int), "SetInteger", name)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Parameter* p = FindParam(id, Bit(Type::Int), "SetInteger", {})) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    auto* self = const_cast<Animator*>(this);
    const Parameter* p = self->FindParam(StringToHash(name), Bit(Type::Int), "GetInteger", name);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    auto* self = const_cast<Animator*>(this);
    const Parameter* p = self->FindParam(id, Bit(Type::Int), "GetInteger", {});
    return p ? p->i : 0;
}

bool Animator::HasParameter(const std::string& name) const {
    // Binds first, or the list would still be empty before Awake. Unlike the getters it accepts a
    // parameter of any type and reports nothing about a missing one, so it suits a test before a
    // set.
    const_cast<Animator*>(this)->EnsureBound();
    int hash = StringToHash(name);
    for (const Parameter& p : _params)
        if (p.hash == hash) return true;
    return false;
}

}  // namespace Pellmoor::Platform
