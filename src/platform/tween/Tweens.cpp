/*
 * Turns the public tween calls into records of the shared TweenManager and gives the caller a
 * handle made of record index and generation. The factories check their arguments first, then
 * create a record, fill in property, mode, end value and duration, and leave the motion itself to
 * the manager. Custom values of every type travel through one Vector4 getter and setter pair, so
 * the manager needs a single interpolation path. The bulk controls by target or id pair a match
 * test with an action and run both over the top-level records, so a tween nested in a sequence is
 * reached only through that sequence.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Pellmoor::Platform {

namespace {
using Property = TweenRecord::Property;
using Mode = TweenRecord::Mode;

TweenManager& M() { return TweenManager::Get(); }

// Negative, zero, infinite and NaN lengths all become 0, so later arithmetic on a duration or
// delay works with a finite number.
float Seconds(float duration) { return std::isfinite(duration) && duration > 0 ? duration : 0.0f; }

// A tween of a transform property; a null transform logs and gives a dead handle.
TweenRecord* MakeTransformTween(Transform* transform, Property property, int axis, Mode mode, const Vector4& end,
                                float duration, const char* name, uint32_t& index) {
    // Checked before Create, so a refused call leaves no half-filled record on the update list.
    // The index is not written then, and callers must test the returned pointer before using it.
    if (!transform) {
        Log::Error(std::string("tweens: ") + name + " needs a transform (got none)");
        return nullptr;
    }
    index = M().Create(TweenRecord::Kind::Tweener);
    TweenRecord& r = M().Record(index);
    r.transform = Ref<Transform>(transform);
    // The transform doubles as the target, which is what lets Kill, Pause and the other calls by
    // object find this tween without the caller tagging it.
    r.target = Ref<Object>(transform);
    r.property = property;
    r.axis = axis;
    r.mode = mode;
    r.endValue = end;
    r.duration = Seconds(duration);
    // The pointer stays good while the pool grows, because the manager holds each record through
    // its own unique_ptr. It says nothing about the record's life, so what leaves this file is a
    // handle with a generation.
    return &r;
}

Tween TransformTween(Transform* transform, Property property, int axis, const Vector4& end, float duration,
                     const char* name) {
    uint32_t index = 0;
    if (!MakeTransformTween(transform, property, axis, Mode::Lerp, end, duration, name, index)) return {};
    return M().Handle(index);
}

// The goal comes either as Euler angles in endValue or as a quaternion in qTarget. With a
// quaternion the callers pass zero angles, and quaternionEnd marks which of the two counts.
Tween RotateTween(Transform* transform, Property property, const Vector3& euler, const Quaternion* quaternion,
                  float duration, RotateMode mode, const char* name) {
    uint32_t index = 0;
    TweenRecord* r = MakeTransformTween(transform, property, -1, Mode::Rotate, Vector4(euler), duration, name, index);
    if (!r) return {};
    r->rotateMode = mode;
    if (quaternion) {
        r->quaternionEnd = true;
        // Brought to unit length once here, so a scaled quaternion from the caller still describes
        // a plain rotation.
        r->qTarget = Quaternion::Normalize(*quaternion);
    }
    return M().Handle(index);
}

Tween PunchTween(Transform* transform, Property property, const Vector3& punch, float duration, int vibrato,
                 float elasticity, const char* name) {
    uint32_t index = 0;
    TweenRecord* r = MakeTransformTween(transform, property, -1, Mode::Punch, Vector4(), duration, name, index);
    if (!r) return {};
    r->punch = punch;
    // At least one swing, even for a zero or negative vibrato. Elasticity is held to 0..1, and a
    // NaN or infinite one becomes 1, the record's own default; the finite test comes first because
    // clamping cannot be relied on to remove a NaN.
    r->vibrato = std::max(1, vibrato);
    r->elasticity = Mathf::Clamp01(std::isfinite(elasticity) ? elasticity : 1.0f);
    return M().Handle(index);
}

// Builds the whole shake path up front as a list of offsets, with random directions drawn at
// creation and kept in the record. Vibrato is a rate per second here: 10 over 0.5 seconds gives 5
// segments and therefore 6 points.
Tween ShakeTween(Transform* transform, Property property, float duration, const Vector3& strength, int vibrato,
                 bool fadeOut, const char* name) {
    uint32_t index = 0;
    TweenRecord* r = MakeTransformTween(transform, property, -1, Mode::Shake, Vector4(), duration, name, index);
    if (!r) return {};
    r->vibrato = std::max(1, vibrato);
    // Uses the record's duration, already cleaned by Seconds, and not the raw argument, so a NaN
    // never reaches lround. The minimum of 2 guarantees one inner point, so even a shake of zero
    // length has an offset besides its two ends.
    int segments = std::max(2, static_cast<int>(std::lround(static_cast<double>(r->vibrato) * r->duration)));
    r->shakePoints.assign(static_cast<size_t>(segments) + 1, Vector3::zero());
    // Skips the first and last point, which stay zero so that the shake begins and ends at rest.
    // With 5 segments and fadeOut the inner points are weighted 0.8, 0.6, 0.4 and 0.2. Strength
    // scales each axis separately, so (1, 0, 0) shakes along x alone.
    for (int i = 1; i < segments; ++i) {
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        r->shakePoints[static_cast<size_t>(i)] = Vector3::Scale(Random::onUnitSphere(), strength) * fade;
    }
    // Shakes read linearly in time: the fade is in the offsets.
    r->ease = Ease::Linear;
    return M().Handle(index);
}

// Common base of the tweens that work on functions instead of a transform. No target is set here,
// so calls by object do not find such a tween on the strength of its getter or setter. Callers
// have to reject empty functions beforehand, since nothing is checked at this point.
Tween ValueTween(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter, const Vector4& end,
                 float duration, TweenRecord::Value value) {
    uint32_t index = M().Create(TweenRecord::Kind::Tweener);
    TweenRecord& r = M().Record(index);
    r.property = Property::Custom;
    r.mode = Mode::Lerp;
    r.value = value;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.endValue = end;
    r.duration = Seconds(duration);
    return M().Handle(index);
}

// The flag is needed because intId is 0 on an untagged record; without it, id 0 would match every
// tween that has no id.
bool HasId(const TweenRecord& r, int id) { return r.hasIntId && r.intId == id; }

// Runs fn on each matching top-level record and returns how many there were. The lambdas may
// capture by reference because the walk is over before this returns.
int ControlMatching(const std::function<bool(TweenRecord&)>& match, const std::function<void(uint32_t)>& fn) {
    int count = 0;
    M().ForEachTopLevel(match, [&](uint32_t index) {
        ++count;
        fn(index);
    });
    return count;
}

void KillIndex(uint32_t index, bool complete) {
    // Completing can end the tween through auto-kill or a callback, and the slot may then already
    // serve a new tween. The generation noted beforehand is compared afterwards, so Kill hits only
    // the tween that was meant.
    uint32_t generation = M().Record(index).generation;
    if (complete) M().Complete(index, false);
    TweenRecord& r = M().Record(index);
    if (r.alive && r.generation == generation) M().Kill(index);
}
}  // namespace

Ease Tweens::defaultEase() { return M().defaultEase; }
// Unset is replaced by OutQuad, because the default is what a tween without an ease of its own
// falls back on.
void Tweens::SetDefaultEase(Ease ease) { M().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
    return TransformTween(t, Property::Position, -1, Vector4(to), duration, "Move");
}
Tween Tweens::MoveX(Transform* t, float to, float duration) {
    // A tween of one axis carries its goal in x whichever axis it moves; the axis number picks the
    // component. MoveY to 3 therefore stores (3, 0, 0, 0) with axis 1.
    return TransformTween(t, Property::Position, 0, Vector4(to, 0, 0, 0), duration, "MoveX");
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return TransformTween(t, Property::Position, 1, Vector4(to, 0, 0, 0), duration, "MoveY");
}
Tween Tweens::MoveZ(Transform* t, float to, float duration) {
    return TransformTween(t, Property::Position, 2, Vector4(to, 0, 0, 0), duration, "MoveZ");
}
Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    return TransformTween(t, Property::LocalPosition, -1, Vector4(to), duration, "LocalMove");
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return TransformTween(t, Property::LocalPosition, 0, Vector4(to, 0, 0, 0), duration, "LocalMoveX");
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return TransformTween(t, Property::LocalPosition, 1, Vector4(to, 0, 0, 0), duration, "LocalMoveY");
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return TransformTween(t, Property::LocalPosition, 2, Vector4(to, 0, 0, 0), duration, "LocalMoveZ");
}

Tween Tweens::Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    return RotateTween(t, Property::Rotation, euler, nullptr, duration, mode, "Rotate");
}
Tween Tweens::RotateQuaternion(Transform* t, const Quaternion& to, float duration) {
    return RotateTween(t, Property::Rotation, Vector3::zero(), &to, duration, RotateMode::Fast, "RotateQuaternion");
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    return RotateTween(t, Property::LocalRotation, euler, nullptr, duration, mode, "LocalRotate");
}
Tween Tweens::LocalRotateQuaternion(Transform* t, const Quaternion& to, float duration) {
    return RotateTween(t, Property::LocalRotation, Vector3::zero(), &to, duration, RotateMode::Fast,
                       "LocalRotateQuaternion");
}

Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    return TransformTween(t, Property::LocalScale, -1, Vector4(to), duration, "Scale");
}
Tween Tweens::Scale(Transform* t, float to, float duration) {
    // A uniform scale repeats the number in x, y and z and runs as a whole-vector tween, not as
    // three separate axis tweens.
    return TransformTween(t, Property::LocalScale, -1, Vector4(to, to, to, 0), duration, "Scale");
}
Tween Tweens::ScaleX(Transform* t, float to, float duration) {
    return TransformTween(t, Property::LocalScale, 0, Vector4(to, 0, 0, 0), duration, "ScaleX");
}
Tween Tweens::ScaleY(Transform* t, float to, float duration) {
    return TransformTween(t, Property::LocalScale, 1, Vector4(to, 0, 0, 0), duration, "ScaleY");
}
Tween Tweens::ScaleZ(Transform* t, float to, float duration) {
    return TransformTween(t, Property::LocalScale, 2, Vector4(to, 0, 0, 0), duration, "ScaleZ");
}

// Punches and shakes work on local properties, so the motion stays relative to the parent.
Tween Tweens::PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return PunchTween(t, Property::LocalPosition, punch, duration, vibrato, elasticity, "PunchPosition");
}
Tween Tweens::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return PunchTween(t, Property::LocalScale, punch, duration, vibrato, elasticity, "PunchScale");
}
Tween Tweens::PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return PunchTween(t, Property::LocalRotation, punch, duration, vibrato, elasticity, "PunchRotation");
}

Tween Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
    return ShakeTween(t, Property::LocalPosition, duration, strength, vibrato, fadeOut, "ShakePosition");
}
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, bool fadeOut) {
    return ShakeTween(t, Property::LocalPosition, duration, Vector3(strength, strength, strength), vibrato, fadeOut,
                      "ShakePosition");
}
Tween Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
    return ShakeTween(t, Property::LocalRotation, duration, strength, vibrato, fadeOut, "ShakeRotation");
}
Tween Tweens::ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
    return ShakeTween(t, Property::LocalScale, duration, strength, vibrato, fadeOut, "ShakeScale");
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) {
        Log::Error("tweens: To needs a getter and a setter");
        return {};
    }
    // The functions are moved into the wrappers, which own them for as long as the record keeps
    // them. Whatever they capture has to outlive the tween.
    return ValueTween([g = std::move(getter)] { return Vector4(g(), 0, 0, 0); },
                      [s = std::move(setter)](const Vector4& v) { s(v.x); }, Vector4(to, 0, 0, 0), duration,
                      TweenRecord::Value::Float);
}

Tween Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration) {
    if (!getter || !setter) {
        Log::Error("tweens: ToInt needs a getter and a setter");
        return {};
    }
    return ValueTween([g = std::move(getter)] { return Vector4(static_cast<float>(g()), 0, 0, 0); },
                      [s = std::move(setter)](const Vector4& v) { s(Mathf::RoundToInt(v.x)); },
                      Vector4(static_cast<float>(to), 0, 0, 0), duration, TweenRecord::Value::Int);
}

Tween Tweens::ToVector3(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                        const Vector3& to, float duration) {
    if (!getter || !setter) {
        Log::Error("tweens: ToVector3 needs a getter and a setter");
        return {};
    }
    return ValueTween([g = std::move(getter)] { return Vector4(g()); },
                      [s = std::move(setter)](const Vector4& v) { s(v.ToVector3()); }, Vector4(to), duration,
                      TweenRecord::Value::Vector3);
}

Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                      float duration) {
    if (!getter || !setter) {
        Log::Error("tweens: ToColor needs a getter and a setter");
        return {};
    }
    return ValueTween(
        [g = std::move(getter)] {
            Color c = g();
            return Vector4(c.r, c.g, c.b, c.a);
        },
        [s = std::move(setter)](const Vector4& v) { s(Color(v.x, v.y, v.z, v.w)); }, Vector4(to.r, to.g, to.b, to.a),
        duration, TweenRecord::Value::Color);
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float to,
                      float duration) {
    if (!getter || !setter) {
        Log::Error("tweens: ToAlpha needs a getter and a setter");
        return {};
    }
    // Both wrappers need the getter, and it can be moved only once, so they share it. The setter
    // reads the current colour on every write and replaces just its alpha, which keeps changes
    // made to red, green and blue while the fade runs.
    auto g = std::make_shared<std::function<Color()>>(std::move(getter));
    return ValueTween([g] { return Vector4((*g)().a, 0, 0, 0); },
                      [g, s = std::move(setter)](const Vector4& v) { s((*g)().WithAlpha(v.x)); },
                      Vector4(to, 0, 0, 0), duration, TweenRecord::Value::Alpha);
}

Tween Tweens::Fade(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return To(std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Error("tweens: Float needs a function to receive the value");
        return {};
    }
    // The getter returns the fixed start number, so the tween begins at from without reading
    // anything back from the receiver.
    Tween t = ValueTween([from] { return Vector4(from, 0, 0, 0); },
                         [s = std::move(onValue)](const Vector4& v) { s(v.x); }, Vector4(to, 0, 0, 0), duration,
                         TweenRecord::Value::Float);
    return t;
}

// A timer made from a tween that moves nothing: the waiting is all in the delay, the cycle has
// zero length, and the callback sits in onComplete. Killing the handle before the delay has run
// out cancels the call unless the kill also completes it with callbacks.
Tween Tweens::DelayedCall(float delay, TweenCallback callback, bool unscaledTime) {
    uint32_t index = M().Create(TweenRecord::Kind::Tweener);
    TweenRecord& r = M().Record(index);
    r.mode = Mode::Empty;
    r.ease = Ease::Linear;
    r.duration = 0;
    // Both are set because delay is the option and delayLeft the countdown in the play state;
    // setting the option alone would leave the countdown at 0.
    r.delay = r.delayLeft = Seconds(delay);
    r.unscaled = unscaledTime;
    r.onComplete = std::move(callback);
    return M().Handle(index);
}

Sequence Tweens::NewSequence() {
    uint32_t index = M().Create(TweenRecord::Kind::Sequence);
    return Sequence::FromRecord(index, M().Record(index).generation);
}

int Tweens::Kill(Object* target, bool complete) {
    // Null selects nothing, so it cannot be used to sweep up tweens without a target. Use KillAll
    // for that.
    if (!target) return 0;
    return ControlMatching([target](TweenRecord& r) { return r.target.get() == target; },
                           [complete](uint32_t i) { KillIndex(i, complete); });
}

int Tweens::Complete(Object* target, bool withCallbacks) {
    if (!target) return 0;
    // Tweens already complete are left out, so the result counts just those this call acts on.
    // Pause and Play filter on the playing flag for the same reason.
    return ControlMatching([target](TweenRecord& r) { return r.target.get() == target && !r.complete; },
                           [withCallbacks](uint32_t i) { M().Complete(i, withCallbacks); });
}

int Tweens::Pause(Object* target) {
    if (!target) return 0;
    return ControlMatching([target](TweenRecord& r) { return r.target.get() == target && r.playing; },
                           [](uint32_t i) { M().Record(i).playing = false; });
}

int Tweens::Play(Object* target) {
    if (!target) return 0;
    return ControlMatching([target](TweenRecord& r) { return r.target.get() == target && !r.playing; },
                           [](uint32_t i) { M().Record(i).playing = true; });
}

int Tweens::Restart(Object* target) {
    if (!target) return 0;
    return ControlMatching([target](TweenRecord& r) { return r.target.get() == target; },
                           [](uint32_t i) { M().Restart(i, true); });
}

int Tweens::KillById(int id, bool complete) {
    return ControlMatching([id](TweenRecord& r) { return HasId(r, id); },
                           [complete](uint32_t i) { KillIndex(i, complete); });
}

int Tweens::KillById(const std::string& id, bool complete) {
    // Untagged records have an empty stringId, so an empty id would match all of them. It returns
    // 0 instead.
    if (id.empty()) return 0;
    return ControlMatching([&id](TweenRecord& r) { return r.stringId == id; },
                           [complete](uint32_t i) { KillIndex(i, complete); });
}

int Tweens::CompleteById(int id) {
    // Completes without asking for callbacks, as CompleteAll does; only Complete by target lets
    // the caller choose.
    return ControlMatching([id](TweenRecord& r) { return HasId(r, id) && !r.complete; },
                           [](uint32_t i) { M().Complete(i, false); });
}

int Tweens::CompleteById(const std::string& id) {
    if (id.empty()) return 0;
    return ControlMatching([&id](TweenRecord& r) { return r.stringId == id && !r.complete; },
                           [](uint32_t i) { M().Complete(i, false); });
}

int Tweens::KillAll(bool complete) {
    return ControlMatching([](TweenRecord&) { return true; }, [complete](uint32_t i) { KillIndex(i, complete); });
}

int Tweens::CompleteAll() {
    return ControlMatching([](TweenRecord& r) { return !r.complete; }, [](uint32_t i) { M().Complete(i, false); });
}

bool Tweens::IsTweening(Object* target, bool alsoCheckIfPlaying) {
    if (!target) return false;
    bool found = false;
    M().ForEachTopLevel(
        [&](TweenRecord& r) {
            // Once one is found, the test turns down the remaining records straight away. Without
            // alsoCheckIfPlaying, a paused or completed tween that still exists counts too.
            return !found && r.target.get() == target && (!alsoCheckIfPlaying || (r.playing && !r.complete));
        },
        [&](uint32_t) { found = true; });
    return found;
}

int Tweens::TotalPlaying() {
    // Counts with an action that does nothing. A sequence counts as one, however many tweens it
    // drives; TotalActive also includes paused and completed records.
    return ControlMatching([](TweenRecord& r) { return r.playing && !r.complete; }, [](uint32_t) {});
}

int Tweens::TotalActive() {
    return ControlMatching([](TweenRecord&) { return true; }, [](uint32_t) {});
}

void Tweens::SetCapacity(int tweens, int sequences) { M().SetCapacity(tweens, sequences); }
int Tweens::tweenCapacity() { return M().tweenCapacity(); }
int Tweens::sequenceCapacity() { return M().sequenceCapacity(); }

void Tweens::Update(float deltaTime, float unscaledDeltaTime) { M().Update(deltaTime, unscaledDeltaTime); }

void Tweens::Reset() { M().Reset(); }

}  // namespace Pellmoor::Platform
