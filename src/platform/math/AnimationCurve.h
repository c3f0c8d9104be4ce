#pragma once
#include <vector>

namespace Pellmoor::Platform {

// One key of an AnimationCurve. Tangents are slopes (value per second); an
// infinite tangent on either side of a segment makes it a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// An authored curve: cubic Hermite segments between keys sorted by time. Before
// the first key and after the last it holds their values; an empty curve reads
// 0. Times are unique: no two keys share one.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorted by time; a key whose time is already taken is dropped (and logged).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1); equal times give one key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Smooth start and stop: both keys have zero tangents.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Allocation-free, O(log n) in the number of keys.
    float Evaluate(float time) const;

    // Inserts a key in time order and returns its index, or -1 (nothing
    // changed) when a key already has that time.
    int AddKey(const Keyframe& key);
    // Adds a key whose tangents follow its neighbours (the slope between the
    // previous and the next key; one-sided at the ends; flat when alone).
    int AddKey(float time, float value);
    // Replaces the key at index by key and returns its new index. If another
    // key already sits at key.time, the moved key keeps the old key's time.
    // A bad index logs an error and returns -1.
    int MoveKey(int index, const Keyframe& key);
    // A bad index logs an error and changes nothing.
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);
    void Clear() { _keys.clear(); }

    int length() const { return static_cast<int>(_keys.size()); }
    const std::vector<Keyframe>& keys() const { return _keys; }
    // A bad index logs an error and reads a zero key.
    Keyframe operator[](int index) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Pellmoor::Platform
