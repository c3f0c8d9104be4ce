/*
 * Measures clips and maps a state's running time to a time inside the clip. OnLoaded turns a bad
 * length into 0, which duration reads as a request for the last key.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

namespace {
constexpr float kMinimumLength = 0.001f;
}

void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& t) {
    t.PELLMOOR_FIELD(path)
        .PELLMOOR_FIELD(property)
        .PELLMOOR_FIELD(absolute)
        .PELLMOOR_FIELD(x)
        .PELLMOOR_FIELD(y)
        .PELLMOOR_FIELD(z);
}

bool AnimationTrack::Animates(int component) const {
    const AnimationCurve& c = component == 0 ? x : (component == 1 ? y : z);
    return c.length() > 0;
}

float AnimationTrack::LastKeyTime() const {
    float last = 0;
    // back() counts as the latest key, so each curve must keep its keys in time order.
    for (const AnimationCurve* c : {&x, &y, &z})
        if (c->length() > 0) last = std::max(last, c->keys().back().time);
    return last;
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.PELLMOOR_FIELD(length).PELLMOOR_FIELD(loop).PELLMOOR_FIELD(tracks);
}

void AnimationClip::OnLoaded() {
    if (!std::isfinite(length) || length < 0) {
        Log::Error("animation clip '" + name() + "': length must be 0 or more; using its last key");
        length = 0;
    }
    for (size_t i = 0; i < tracks.size(); ++i)
        if (!tracks[i].Animates(0) && !tracks[i].Animates(1) && !tracks[i].Animates(2))
            Log::Error("animation clip '" + name() + "': tracks[" + std::to_string(i) + "] (\"" + tracks[i].path +
                       "\") has no keys");
}

float AnimationClip::duration() const {
    // A positive length wins even over later keys. With length 0 and last keys at 0.6 and 1.2 the
    // result is 1.2.
    float d = length;
    if (d <= 0)
        for (const AnimationTrack& track : tracks) d = std::max(d, track.LastKeyTime());
    // The floor matters to a clip without keys: LocalTime and the animator's normalised times
    // divide by this value.
    return std::max(d, kMinimumLength);
}

float AnimationClip::LocalTime(float time, bool looping) const {
    float d = duration();
    // Written as a negation so that NaN also gives 0.
    if (!(time > 0)) return 0;
    if (!looping) return std::min(time, d);
    // With a duration of 1.2, time 3.0 reads the clip at 0.6.
    float t = std::fmod(time, d);
    return t < 0 ? t + d : t;
}

}  // namespace Pellmoor::Platform
