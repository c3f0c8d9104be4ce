#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {

class Object;
class Transform;

// The tween engine: factories for tweens and sequences and control by target
// or id. Tweens play at once (their first update is the next tween update of
// the frame loop: after every Update, before LateUpdate) and die when they
// complete. Start values are read when a tween starts (after its delay, or
// when its sequence reaches it), so chained tweens continue from each other.
//
// A tween ends exactly on its end value; it counts as finished once it is
// within kEndTolerance seconds of its end, so a 1 s tween under a 50 fps clock
// ends on the 50th frame even though fifty float steps of 0.02 s fall a hair
// short of 1. Main thread only.
class Tweens final {
public:
    Tweens() = delete;
    static constexpr double kEndTolerance = 1e-5;
    static constexpr int kDefaultTweenCapacity = 500;
    static constexpr int kDefaultSequenceCapacity = 125;

    // The ease of tweens that set none (OutQuad unless changed; sequences
    // default to Linear).
    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);

    // Transform tweens (their target is the transform).
    static Tween Move(Transform* transform, const Vector3& to, float duration);
    static Tween MoveX(Transform* transform, float to, float duration);
    static Tween MoveY(Transform* transform, float to, float duration);
    static Tween MoveZ(Transform* transform, float to, float duration);
    static Tween LocalMove(Transform* transform, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* transform, float to, float duration);
    static Tween LocalMoveY(Transform* transform, float to, float duration);
    static Tween LocalMoveZ(Transform* transform, float to, float duration);
    // World rotation to Euler angles (degrees).
    static Tween Rotate(Transform* transform, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    // World rotation to a quaternion, the shortest way.
    static Tween RotateQuaternion(Transform* transform, const Quaternion& to, float duration);
    static Tween LocalRotate(Transform* transform, const Vector3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateQuaternion(Transform* transform, const Quaternion& to, float duration);
    // Local scale.
    static Tween Scale(Transform* transform, const Vector3& to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);
    static Tween ScaleX(Transform* transform, float to, float duration);
    static Tween ScaleY(Transform* transform, float to, float duration);
    static Tween ScaleZ(Transform* transform, float to, float duration);
    // A decaying oscillation around the current local value that ends where
    // it started: `vibrato` half-swings, `elasticity` (0..1) scales the swings
    // back past the start.
    static Tween PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random jitter of the local position (drawn from the engine's Random when
    // the tween is made), `vibrato` new offsets per second, fading out to end
    // at the start position.
    static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                               bool fadeOut = true);
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                               bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                            bool fadeOut = true);

    // Value tweens through a getter and a setter (the start is read from the
    // getter when the tween starts). Give them a target with SetTarget when
    // the setter writes into an object, so the tween dies with it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // Integer values round half to even.
    static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
    static Tween ToVector3(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                           const Vector3& to, float duration);
    static Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                         float duration);
    // Only the alpha of a colour.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float to,
                         float duration);
    // Opacity through a float getter and setter (a group or graphic alpha).
    static Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // A float from one value to another, handed to onValue on every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls callback after delay seconds (a tween with nothing to move).
    static Tween DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false);

    static Sequence NewSequence();

    // Control of the top-level tweens and sequences whose target is `target`
    // (tweens inside a sequence follow their sequence). Each returns how many
    // it affected.
    static int Kill(Object* target, bool complete = false);
    static int Complete(Object* target, bool withCallbacks = false);
    static int Pause(Object* target);
    static int Play(Object* target);
    static int Restart(Object* target);
    static int KillById(int id, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int CompleteById(int id);
    static int CompleteById(const std::string& id);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(Object* target, bool alsoCheckIfPlaying = false);
    // Top-level tweens and sequences that are alive and not paused.
    static int TotalPlaying();
    static int TotalActive();

    // Reserves room for this many tweens and sequences alive at once (the
    // engine grows past it when needed, but play then allocates).
    static void SetCapacity(int tweens, int sequences);
    static int tweenCapacity();
    static int sequenceCapacity();

    // Advances every top-level tween (the engine's tween system calls it once
    // a frame; tests may call it directly).
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks and restores the defaults (engine
    // reset between tests, re-installation).
    static void Reset();
};

}  // namespace Pellmoor::Platform
