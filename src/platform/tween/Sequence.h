#pragma once
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {

// A timeline of tweens, intervals and callbacks that plays as one tween
// (make one with Tweens::NewSequence). Tweens added to it leave the engine's
// own update list and are driven by the sequence: control the sequence, not
// them. A nested tween's delay shifts its place on the timeline; a nested
// tween cannot loop for ever. Build the sequence before it first plays (the
// same frame it was made): adding to a started sequence is refused.
//
// A sequence's ease applies to its whole timeline (default Linear). Yoyo
// loops play the timeline backwards; Incremental loops behave like Restart.
// Inserted callbacks fire when the play head passes them, in either direction.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the last tween, interval or callback added.
    Sequence& Join(const Tween& tween);
    // At a time from the start of the timeline.
    Sequence& Insert(float atPosition, const Tween& tween);
    // At the start; everything already added moves later by its length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);

    // The options of Tween, returning the sequence for chaining.
    Sequence& SetEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot, float period = 0.0f) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence& SetEase(const AnimationCurve& curve) {
        Tween::SetEase(curve);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        Tween::SetLoops(loops, loopType);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetTarget(Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetId(int id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& SetId(const std::string& id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& OnStart(TweenCallback callback) {
        Tween::OnStart(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(TweenCallback callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnStepComplete(TweenCallback callback) {
        Tween::OnStepComplete(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(TweenCallback callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnKill(TweenCallback callback) {
        Tween::OnKill(std::move(callback));
        return *this;
    }

    static Sequence FromRecord(uint32_t index, uint32_t generation) {
        Sequence s;
        s._index = index;
        s._generation = generation;
        return s;
    }
};

}  // namespace Pellmoor::Platform
