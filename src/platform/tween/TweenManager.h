#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {

// One entry of a sequence's timeline: a tween (record index) or a callback.
struct SequenceItem {
    double start = 0;
    double duration = 0;
    uint32_t record = UINT32_MAX;  // UINT32_MAX: a callback
    TweenCallback callback;
};

// The state of one tween or sequence. Records are pooled: a dead record is
// cleared and reused, its generation tells stale handles apart.
struct TweenRecord {
    enum class Kind : uint8_t { Tweener, Sequence };
    enum class Property : uint8_t { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation };
    enum class Mode : uint8_t { Lerp, Rotate, Punch, Shake, Empty };
    enum class Value : uint8_t { Float, Int, Vector3, Color, Alpha };

    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Tweener;
    uint32_t parent = UINT32_MAX;  // the sequence driving it

    // Options.
    Ease ease = Ease::Unset;
    float overshoot = Easing::kDefaultOvershoot;
    float period = 0;
    bool useCurve = false;
    AnimationCurve curve;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;
    Ref<Object> target;
    Ref<Transform> transform;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Play state.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool fromApplied = false;
    double delayLeft = 0;
    double time = 0;  // along all loops, delay excluded
    int completedLoops = 0;
    double duration = 0;  // one cycle

    // What moves.
    Property property = Property::Custom;
    int axis = -1;  // -1: the whole vector; 0..2: one component
    Mode mode = Mode::Lerp;
    Value value = Value::Float;
    RotateMode rotateMode = RotateMode::Fast;
    bool quaternionEnd = false;
    Vector4 endValue, startValue, change;
    Quaternion qStart, qEnd, qTarget;
    std::function<Vector4()> getter;
    std::function<void(const Vector4&)> setter;
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vector3> shakePoints;

    // Sequences.
    std::vector<SequenceItem> items;
    bool itemsSorted = true;
    double lastStart = 0;
    int cycle = -1;          // cycle of the timeline last applied
    double local = -1;       // eased timeline position last applied; -1 before the start

    double FullDuration() const;  // infinity for endless loops
};

// Owns the tween records and runs them (behind Tween, Sequence and Tweens).
class TweenManager {
public:
    static TweenManager& Get();

    TweenRecord* Find(const Tween& handle);
    TweenRecord* FindTopLevel(const Tween& handle, const char* operation);
    TweenRecord& Record(uint32_t index) { return *_records[index]; }
    Tween Handle(uint32_t index) const { return Tween::FromRecord(index, _records[index]->generation); }

    // A fresh record for a tween or a sequence, already on the update list.
    uint32_t Create(TweenRecord::Kind kind);

    void Update(float deltaTime, float unscaledDeltaTime);
    // Moves a record to a time along its whole timeline.
    bool Goto(uint32_t index, double time, bool fireSelf, bool fireNested);
    void Kill(uint32_t index, bool fireOnKill = true);
    void Complete(uint32_t index, bool withCallbacks);
    void Restart(uint32_t index, bool includeDelay);
    void ApplyFrom(uint32_t index, const Vector4* explicitFrom, bool relative);

    bool AddToSequence(uint32_t sequence, uint32_t tween, double at, const char* operation);
    void AddCallback(uint32_t sequence, double at, TweenCallback callback);
    void ShiftSequence(uint32_t sequence, double by);

    // Top-level records that match; fn may kill them.
    void ForEachTopLevel(const std::function<bool(TweenRecord&)>& match, const std::function<void(uint32_t)>& fn);

    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return _tweenCapacity; }
    int sequenceCapacity() const { return _sequenceCapacity; }
    void Reset();

    Ease defaultEase = Ease::OutQuad;

private:
    TweenManager();
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    bool Valid(const Entry& e) const;
    void Advance(uint32_t index, float dt);
    bool GotoTweener(uint32_t index, double time, bool fireSelf);
    bool GotoSequence(uint32_t index, double time, bool fireSelf, bool fireNested);
    bool MoveTimeline(uint32_t index, double from, double to, bool fire);
    void Startup(TweenRecord& r);
    void Apply(TweenRecord& r, int cycle, float eased);
    Vector4 Read(const TweenRecord& r) const;
    void Write(TweenRecord& r, const Vector4& v);
    void WriteRotation(TweenRecord& r, const Quaternion& q);
    Quaternion ReadRotation(const TweenRecord& r) const;
    float EaseAt(const TweenRecord& r, float t) const;
    bool TargetGone(const TweenRecord& r) const;
    // Calls a callback of a record; false when the record died meanwhile.
    bool Fire(uint32_t index, TweenCallback TweenRecord::*which);
    bool Alive(uint32_t index, uint32_t generation) const;
    void KillTree(uint32_t index, bool fireOnKill);
    void Flush();
    void Free(uint32_t index);

    std::vector<std::unique_ptr<TweenRecord>> _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _pendingFree;
    std::vector<Entry> _active;
    int _busy = 0;
    bool _dirty = false;  // some update-list entry may have died or been nested
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
};

}  // namespace Pellmoor::Platform
