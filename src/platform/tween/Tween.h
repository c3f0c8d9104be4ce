#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/Easing.h"

namespace Pellmoor::Platform {

class AnimationCurve;
class Object;
struct Color;
struct Vector3;

// How a looping tween repeats: from the start again, back and forth, or
// adding its change once more every loop.
PELLMOOR_ENUM(LoopType, Restart, Yoyo, Incremental)

// How a rotation tween turns: the shortest way to the target (Fast); through
// the Euler angles as given, so full turns happen (FastBeyond360); or by
// adding the given Euler angles about the world / the object's own axes
// (always relative).
PELLMOOR_ENUM(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)

using TweenCallback = std::function<void()>;

// A handle to a running tween (see Tweens for the factories). It is a small
// value: copy it freely. Once the tween has died (completed, killed, or its
// target destroyed) the handle reads as inactive and every call on it does
// nothing, even when the engine has reused the tween's record since.
//
// Options return the handle so they chain:
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
// Set a tween's options before adding it to a sequence.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot, float period = 0.0f);
    // A custom ease read over 0..1.
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before the tween starts (once, not before every loop).
    Tween& SetDelay(float seconds);
    // Total number of cycles (1 = play once); -1 loops for ever.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The end value is read as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // true: runs on unscaled time (ignores Time::timeScale). Default: scaled.
    Tween& SetUpdate(bool unscaledTime);
    // The object that Tweens::Kill/Complete/IsTweening find the tween by; a
    // transform tween's target is its transform. A destroyed target kills the
    // tween silently.
    Tween& SetTarget(Object* target);
    Tween& SetId(int id);
    Tween& SetId(const std::string& id);
    // With false, a completed tween stays (paused at its end) until killed, so
    // it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Turns the tween into a "from" tween: the given value becomes the start
    // (applied at once) and the current value the end. With relative, the
    // start is the current value plus the given one.
    Tween& From(bool relative = false);
    // Starts from an explicit value instead (floats use x; colours r, g, b, a).
    Tween& From(float value);
    Tween& From(const Vector3& value);
    Tween& From(const Color& value);

    // When the tween first starts (after its delay).
    Tween& OnStart(TweenCallback callback);
    // After every update that moved the tween.
    Tween& OnUpdate(TweenCallback callback);
    // After every completed cycle (every loop).
    Tween& OnStepComplete(TweenCallback callback);
    // When the last cycle ends (never for endless tweens unless completed).
    Tween& OnComplete(TweenCallback callback);
    // When the tween dies, however that happens (exactly once).
    Tween& OnKill(TweenCallback callback);

    void Pause();
    void Play();
    void TogglePause();
    // Back to the start and playing (the delay runs again when includeDelay).
    void Restart(bool includeDelay = true);
    // Jumps to the end and calls OnComplete (then the tween dies unless auto
    // kill is off). An endless tween ends at the end of its current cycle.
    // withCallbacks also fires the callbacks inside a sequence that the jump
    // passes.
    void Complete(bool withCallbacks = false);
    // Stops the tween for good; with complete it first jumps to the end
    // (OnComplete fires). OnKill fires either way.
    void Kill(bool complete = false);
    // Moves to a time (seconds from the start, loops included, delay excluded).
    void Goto(float time, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, without the delay.
    float Elapsed(bool includeLoops = true) const;
    // One cycle, or all of them (infinity for endless tweens).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    int Loops() const;
    // True while the tween is part of a sequence (the sequence drives it).
    bool IsNested() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const = default;

    // Engine use: the record slot and its generation.
    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }
    static Tween FromRecord(uint32_t index, uint32_t generation) {
        Tween t;
        t._index = index;
        t._generation = generation;
        return t;
    }

protected:
    uint32_t _index = UINT32_MAX;
    uint32_t _generation = 0;
};

}  // namespace Pellmoor::Platform
