/*
 * Stores a curve as keys sorted by time and samples it with cubic Hermite interpolation. The
 * constructor and the factory functions all go through SetKeys, which sorts and filters the keys;
 * later edits go through AddKey and MoveKey, which insert at the slot LowerBound finds. Together
 * they keep the times finite, ascending and unique, and Evaluate relies on that for its binary
 * search and its division by the gap between two keys.
 */
#include "platform/math/AnimationCurve.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Pellmoor::Platform {

namespace {

bool KeyBefore(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Index of the first key whose time is not less than time.
size_t LowerBound(const std::vector<Keyframe>& keys, float time) {
    // Gives keys.size() when every key is earlier than time, so callers compare the result with
    // the size before they read a key there.
    return static_cast<size_t>(
        std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& k, float t) { return k.time < t; }) -
        keys.begin());
}

void LogBadIndex(const char* operation, int index, int length) {
    Log::Error(std::string("AnimationCurve::") + operation + ": key index " + std::to_string(index) +
               " is out of range (curve has " + std::to_string(length) + " keys)");
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Only the two inner tangents shape the line. The outer ones can stay 0 because Evaluate holds
    // the end values outside the keys.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(float time) const {
    const size_t count = _keys.size();
    if (count == 0) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    if (!(time > first.time)) return first.value;  // also catches NaN
    if (time >= last.time) return last.value;

    // first.time < time < last.time, so 1 <= upper <= count - 1.
    const size_t upper =
        static_cast<size_t>(std::upper_bound(_keys.begin(), _keys.end(), time,
                                             [](float t, const Keyframe& k) { return t < k.time; }) -
                            _keys.begin());
    // upper is the first key strictly later than time, so k0.time <= time < k1.time and dt is
    // above zero.
    const Keyframe& k0 = _keys[upper - 1];
    const Keyframe& k1 = _keys[upper];
    const float dt = k1.time - k0.time;
    // A step holds k0's value until time reaches k1. This has to come before the blend, where an
    // infinite tangent would give infinity or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, so dt scales them to the segment.
    // With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25 and h01 = 0.15625, so the result
    // is 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        Log::Error("AnimationCurve::AddKey: key time is not a finite number; key not added");
        return -1;
    }
    const size_t at = LowerBound(_keys, key.time);
    // A taken time is refused without a log entry, and the existing key keeps its value.
    if (at < _keys.size() && _keys[at].time == key.time) return -1;
    _keys.insert(_keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    return static_cast<int>(at);
}

int AnimationCurve::AddKey(float time, float value) {
    // The other overload logs the bad time and returns -1; going there first keeps it out of the
    // search and the slope.
    if (!std::isfinite(time)) return AddKey(Keyframe(time, value));
    const size_t at = LowerBound(_keys, time);
    if (at < _keys.size() && _keys[at].time == time) return -1;
    const Keyframe* previous = at > 0 ? &_keys[at - 1] : nullptr;
    const Keyframe* next = at < _keys.size() ? &_keys[at] : nullptr;
    float slope = 0.0f;
    // Between two neighbours the new value plays no part in the slope: adding (1, 5) between (0,
    // 0) and (4, 8) gives slope 2. The neighbours' own tangents stay as they were.
    if (previous && next)
        slope = (next->value - previous->value) / (next->time - previous->time);
    else if (previous)
        slope = (value - previous->value) / (time - previous->time);
    else if (next)
        slope = (next->value - value) / (next->time - time);
    return AddKey(Keyframe(time, value, slope, slope));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        LogBadIndex("MoveKey", index, length());
        return -1;
    }
    // Copied before the erase below, so key may refer to an element of this same curve.
    Keyframe moved = key;
    const float oldTime = _keys[static_cast<size_t>(index)].time;
    if (!std::isfinite(moved.time)) {
        Log::Error("AnimationCurve::MoveKey: key time is not a finite number; keeping the old time");
        moved.time = oldTime;
    }
    // The old key goes first so that it cannot clash with its own replacement. That also frees
    // oldTime, which makes it a valid fallback when another key holds the wanted time. The index
    // can change: with keys at 0, 1 and 2, moving index 0 to time 1.5 returns 1.
    _keys.erase(_keys.begin() + index);
    const size_t at = LowerBound(_keys, moved.time);
    if (at < _keys.size() && _keys[at].time == moved.time) moved.time = oldTime;
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        LogBadIndex("RemoveKey", index, length());
        return;
    }
    _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort is stable, so of several keys with the same time the one given first survives the
    // duplicate check below.
    std::stable_sort(keys.begin(), keys.end(), KeyBefore);
    _keys.clear();
    _keys.reserve(keys.size());
    for (const Keyframe& key : keys) {
        if (!std::isfinite(key.time)) {
            Log::Error("AnimationCurve: dropped a key with a non-finite time");
            continue;
        }
        if (!_keys.empty() && _keys.back().time == key.time) {
            Log::Error("AnimationCurve: dropped a second key at time " + std::to_string(key.time));
            continue;
        }
        _keys.push_back(key);
    }
}

Keyframe AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length()) {
        LogBadIndex("operator[]", index, length());
        return {};
    }
    return _keys[static_cast<size_t>(index)];
}

} // namespace Pellmoor::Platform
