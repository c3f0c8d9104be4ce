/*
 * Moves tween records through time and writes eased values to transforms or custom setters. Update
 * passes valid entries of the active list to Advance, which uses up the delay and calls Goto; that
 * applies a value or moves a sequence's timeline, which calls Goto again for nested tweens.
 * Records are pooled: a kill marks the record dead and raises its generation, and Flush recycles
 * it once _busy is back to zero. Code that runs callbacks therefore holds a Busy and checks Alive
 * before going on.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Platform {

namespace {
constexpr uint32_t kNone = UINT32_MAX;
// A long frame over a short looping tween calls OnStepComplete at most this
// often per update.
constexpr int kMaxStepCallbacks = 64;
constexpr float kPi = 3.14159265358979323846f;

// A requested destroy counts as dead already, so the tween stops before the object is really gone.
// Null is not dying here; Gone tests for a stale reference separately.
bool Dying(const Object* o) {
    if (!o) return false;
    if (o->IsDestroyRequested()) return true;
    // A component goes down with its GameObject, so the owner's request counts too. The
    // isComponent flag is what makes the cast valid.
    if (o->GetTypeInfo().isComponent)
        if (const GameObject* go = static_cast<const Component*>(o)->gameObject()) return go->IsDestroyRequested();
    return false;
}

template <class T>
bool Gone(const Ref<T>& ref) {
    return ref.IsStale() || Dying(ref.get());
}

// d^k for a rotation d: the same turn k times.
Quaternion Power(const Quaternion& d, int k) {
    float angle;
    Vector3 axis;
    d.ToAngleAxis(angle, axis);
    // Takes the short way round: a turn of 270 degrees becomes -90, so k = 3 gives -270 rather
    // than 810.
    if (angle > 180.0f) angle -= 360.0f;
    return Quaternion::AngleAxis(angle * static_cast<float>(k), axis);
}

float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float n = static_cast<float>(std::max(1, vibrato));
    float s = std::sin(kPi * n * t);
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - t);
}

// Joins the points with straight lines at equal time steps. With 5 points, t = 0.6 gives f = 2.4,
// which is 0.4 of the way from point 2 to point 3.
Vector3 ShakeAt(const std::vector<Vector3>& points, float t) {
    if (points.size() < 2) return Vector3::zero();
    size_t segments = points.size() - 1;
    float f = Mathf::Clamp01(t) * static_cast<float>(segments);
    // At t = 1 the index would be that of the last point, which has no successor; the cap reads
    // the end of the last segment instead.
    size_t i = std::min(static_cast<size_t>(f), segments - 1);
    return Vector3::LerpUnclamped(points[i], points[i + 1], f - static_cast<float>(i));
}

// Nests the manager's "busy" state: records are only freed and the update
// list only compacted when the outermost operation ends.
struct Busy {
    explicit Busy(int& counter) : n(counter) { ++n; }
    ~Busy() { --n; }
    int& n;
};
}  // namespace

double TweenRecord::FullDuration() const {
    // Zero length wins over endless looping: such a tween reports 0, so it has a finite end and
    // completes on its first step.
    if (loops < 0) return duration > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return duration * loops;
}

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() { SetCapacity(Tweens::kDefaultTweenCapacity, Tweens::kDefaultSequenceCapacity); }

// Grows the pool and does not shrink it. Records are held by pointer, so a TweenRecord reference
// stays good when _records itself reallocates, for instance because a callback creates a tween.
void TweenManager::SetCapacity(int tweens, int sequences) {
    _tweenCapacity = std::max(1, tweens);
    _sequenceCapacity = std::max(0, sequences);
    size_t total = static_cast<size_t>(_tweenCapacity) + static_cast<size_t>(_sequenceCapacity);
    _records.reserve(total);
    _free.reserve(total);
    _pendingFree.reserve(total);
    _active.reserve(total);
    while (_records.size() < total) {
        _free.push_back(static_cast<uint32_t>(_records.size()));
        _records.push_back(std::make_unique<TweenRecord>());
    }
}

bool TweenManager::Valid(const Entry& e) const {
    if (e.index >= _records.size()) return false;
    const TweenRecord& r = *_records[e.index];
    // A tween that joined a sequence fails on its parent, so the update list stops driving it and
    // Flush drops its entry.
    return r.alive && r.generation == e.generation && r.parent == kNone;
}

// The index is not range-checked, unlike in Find. Take the generation before running callbacks,
// since a kill raises it.
bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    const TweenRecord& r = *_records[index];
    return r.alive && r.generation == generation;
}

// A default handle fails the range test with its index of UINT32_MAX; a handle from an earlier use
// of the slot fails on the generation.
TweenRecord* TweenManager::Find(const Tween& handle) {
    if (handle.index() >= _records.size()) return nullptr;
    TweenRecord& r = *_records[handle.index()];
    return r.alive && r.generation == handle.generation() ? &r : nullptr;
}

TweenRecord* TweenManager::FindTopLevel(const Tween& handle, const char* operation) {
    TweenRecord* r = Find(handle);
    if (r && r->parent != kNone) {
        Log::Error(std::string("tweens: ") + operation +
                   " on a tween inside a sequence does nothing (control the sequence instead)");
        return nullptr;
    }
    return r;
}

// Reuses a free slot or grows the pool, so the capacity is a reserve and not a limit.
uint32_t TweenManager::Create(TweenRecord::Kind kind) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = *_records[index];
    r.alive = true;
    r.kind = kind;
    // The default is copied now, so changing defaultEase later does not affect a tween already
    // made unless its ease is set to Unset.
    r.ease = kind == TweenRecord::Kind::Sequence ? Ease::Linear : defaultEase;
    if (kind == TweenRecord::Kind::Sequence) r.mode = TweenRecord::Mode::Empty;
    _active.push_back({index, r.generation});
    return index;
}

void TweenManager::Free(uint32_t index) {
    TweenRecord& r = *_records[index];
    uint32_t generation = r.generation;
    // The buffers are moved out and back so that the next tween in this slot can reuse their
    // memory; clearing them destroys the callbacks they hold.
    std::vector<SequenceItem> items = std::move(r.items);
    std::vector<Vector3> shake = std::move(r.shakePoints);
    items.clear();
    shake.clear();
    r = TweenRecord();
    // The generation must survive the reset, or old handles could match the next tween in this
    // slot.
    r.generation = generation;
    r.items = std::move(items);
    r.shakePoints = std::move(shake);
    _free.push_back(index);
}

void TweenManager::Flush() {
    // Inside a busy operation _dirty stays set, so the outermost one does the work. Loops further
    // up may be indexing _active or holding references to dead records.
    if (_busy > 0 || !_dirty) return;
    _dirty = false;
    _active.erase(std::remove_if(_active.begin(), _active.end(), [this](const Entry& e) { return !Valid(e); }),
                  _active.end());
    for (uint32_t index : _pendingFree) Free(index);
    _pendingFree.clear();
}

// Returns false when the tween died during the callback, and the caller must then stop. An empty
// callback counts as success.
bool TweenManager::Fire(uint32_t index, TweenCallback TweenRecord::*which) {
    TweenRecord& r = *_records[index];
    if (!(r.*which)) return true;
    uint32_t generation = r.generation;
    // A copy: the callback may replace itself or kill its tween.
    TweenCallback callback = r.*which;
    {
        Busy busy(_busy);
        callback();
    }
    return Alive(index, generation);
}

bool TweenManager::TargetGone(const TweenRecord& r) const { return Gone(r.target) || Gone(r.transform); }

float TweenManager::EaseAt(const TweenRecord& r, float t) const {
    if (r.useCurve) return Easing::Evaluate(r.curve, t);
    // Unset is resolved at each evaluation, so it follows later changes of defaultEase.
    return Easing::Evaluate(r.ease == Ease::Unset ? defaultEase : r.ease, t, r.overshoot, r.period);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    {
        Busy busy(_busy);
        // Tweens made during this pass wait for the next one.
        size_t count = _active.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied, because a callback can create a tween and make _active reallocate.
            Entry e = _active[i];
            // A callback earlier in this pass may have killed this tween or put it into a
            // sequence.
            if (!Valid(e)) continue;
            Advance(e.index, _records[e.index]->unscaled ? unscaledDeltaTime : deltaTime);
        }
    }
    Flush();
}

void TweenManager::Advance(uint32_t index, float dt) {
    TweenRecord& r = *_records[index];
    // A completed tween with auto kill off rests here until it is restarted, moved or killed.
    if (!r.playing || r.complete) return;
    if (TargetGone(r)) {
        Kill(index);
        return;
    }
    double step = dt > 0.0f ? dt : 0.0;  // also NaN
    if (r.delayLeft > 0) {
        r.delayLeft -= step;
        if (r.delayLeft > Tweens::kEndTolerance) return;
        // Time left over from the delay goes into the tween: with 0.010 s of delay left and a step
        // of 0.016 s, it starts at 0.006 s. Dropping the rest would make it lag by part of a
        // frame.
        step = std::max(0.0, -r.delayLeft);
        r.delayLeft = 0;
    }
    uint32_t generation = r.generation;
    if (!Goto(index, r.time + step, true, true)) return;
    if (Alive(index, generation) && r.complete && r.autoKill) Kill(index);
}

bool TweenManager::Goto(uint32_t index, double time, bool fireSelf, bool fireNested) {
    // Held for the whole move, so that records killed on the way are not recycled while the
    // methods below still refer to them.
    Busy busy(_busy);
    if (_records[index]->kind == TweenRecord::Kind::Sequence) return GotoSequence(index, time, fireSelf, fireNested);
    return GotoTweener(index, time, fireSelf);
}

namespace {
// Where a time falls: the cycle, the position inside it (0..1) and how many
// cycles are complete.
void Locate(const TweenRecord& r, double time, int& cycle, float& position, int& completed) {
    double full = r.FullDuration();
    // Without a length there is nothing to divide by, so all cycles count as done: 3 loops give
    // cycle 2, position 1 and 3 completed.
    if (r.duration <= 0) {
        int loops = r.loops < 0 ? 1 : std::max(1, r.loops);
        cycle = loops - 1;
        position = 1.0f;
        completed = loops;
        return;
    }
    // Without this case the end would read as the start of a cycle too many: two 0.5 s loops at
    // 1.0 s would give cycle 2 at position 0 instead of cycle 1 at position 1.
    if (std::isfinite(full) && time >= full) {
        cycle = r.loops - 1;
        position = 1.0f;
        completed = r.loops;
        return;
    }
    // A time a hair short of a cycle's end counts as that end (float steps).
    double c = std::floor((time + Tweens::kEndTolerance) / r.duration);
    // Keeps the conversion to int in range for an endless tween with tiny cycles.
    c = std::min(c, 1e9);
    cycle = static_cast<int>(c);
    completed = cycle;
    // With 0.5 s cycles, 1.2 s gives cycle 2 and (1.2 - 1.0) / 0.5 = 0.4. The clamp catches the
    // slightly negative result when the tolerance moved the time into the next cycle.
    position = static_cast<float>(std::clamp((time - c * r.duration) / r.duration, 0.0, 1.0));
}

bool Forward(const TweenRecord& r, int cycle) { return !(r.loopType == LoopType::Yoyo && (cycle & 1)); }

double ClampTime(const TweenRecord& r, double time) {
    double full = r.FullDuration();
    // Written this way round so that NaN becomes 0 as well.
    if (!(time > 0)) time = 0;
    // Snaps to the exact end, so the later tests of time against the full duration do not miss it
    // through rounding.
    if (std::isfinite(full) && time >= full - Tweens::kEndTolerance) time = full;
    return time;
}
}  // namespace

bool TweenManager::GotoTweener(uint32_t index, double time, bool fireSelf) {
    TweenRecord& r = *_records[index];
    uint32_t generation = r.generation;
    time = ClampTime(r, time);
    // Start values are read on the first move and not at creation, so the tween continues from
    // where the property is by then. Startup comes before onStart, so the callback cannot shift
    // them.
    if (!r.started) {
        r.started = true;
        Startup(r);
        if (fireSelf && !Fire(index, &TweenRecord::onStart)) return false;
    }
    int previousLoops = r.completedLoops;
    int cycle, completed;
    float position;
    Locate(r, time, cycle, position, completed);
    r.time = time;
    r.completedLoops = completed;
    float eased = EaseAt(r, Forward(r, cycle) ? position : 1.0f - position);
    {
        // Writing may call a custom setter, which can kill this tween or create others.
        Busy busy(_busy);
        Apply(r, cycle, eased);
    }
    if (!Alive(index, generation)) return false;
    double full = r.FullDuration();
    bool ended = std::isfinite(full) && time >= full;
    bool wasComplete = r.complete;
    // Also clears the flag when the tween is moved back from its end.
    r.complete = ended;
    if (!fireSelf) return true;
    if (!Fire(index, &TweenRecord::onUpdate)) return false;
    // Negative after a move backwards, in which case no step callback fires.
    int steps = std::min(completed - previousLoops, kMaxStepCallbacks);
    for (int i = 0; i < steps; ++i)
        if (!Fire(index, &TweenRecord::onStepComplete)) return false;
    // Moving to the end again does not report completion twice.
    if (ended && !wasComplete && !Fire(index, &TweenRecord::onComplete)) return false;
    return true;
}

bool TweenManager::GotoSequence(uint32_t index, double time, bool fireSelf, bool fireNested) {
    TweenRecord& r = *_records[index];
    uint32_t generation = r.generation;
    time = ClampTime(r, time);
    if (!r.started) {
        r.started = true;
        // Sorting waits until the first play, when no more items can be added. It is stable, so
        // items with equal start times keep the order in which they were added.
        if (!r.itemsSorted) {
            std::stable_sort(r.items.begin(), r.items.end(),
                             [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
            r.itemsSorted = true;
        }
        if (fireSelf && !Fire(index, &TweenRecord::onStart)) return false;
    }
    int previousLoops = r.completedLoops;
    int cycle, completed;
    float position;
    Locate(r, time, cycle, position, completed);
    const double d = r.duration;
    double target = 0;
    if (d > 0) {
        float eased = EaseAt(r, Forward(r, cycle) ? position : 1.0f - position);
        // The ease bends the play head's path over the whole timeline. An overshooting ease is cut
        // off at the ends: on a 2 s timeline an eased value of 1.1 stays at 2.0.
        target = std::clamp(static_cast<double>(eased), 0.0, 1.0) * d;
    }
    // A cycle of -1, as Restart leaves it, means there is no earlier cycle to finish.
    if (r.cycle >= 0 && cycle != r.cycle) {
        if (cycle > r.cycle) {
            // Finish the cycle we were in, then start the next one.
            if (!MoveTimeline(index, r.local, Forward(r, r.cycle) ? d : 0.0, fireNested)) return false;
            // A yoyo turns round where it is, but other loops must first go back to the start. On
            // a 2 s timeline, a step from 1.9 to 2.1 moves to 2.0, rewinds quietly to 0 and then
            // plays to 0.1.
            if (r.loopType != LoopType::Yoyo) {
                if (!MoveTimeline(index, r.local, 0.0, false)) return false;
                // Marks the play head as not yet placed, so that callbacks at time 0 fire again in
                // the new cycle.
                r.local = -1;
            }
        } else {
            // Back to an earlier cycle: rewind and play up to the target.
            if (!MoveTimeline(index, r.local, 0.0, false)) return false;
            r.local = -1;
        }
    }
    r.cycle = cycle;
    if (!MoveTimeline(index, r.local, target, fireNested)) return false;
    r.time = time;
    r.completedLoops = completed;
    double full = r.FullDuration();
    bool ended = std::isfinite(full) && time >= full;
    bool wasComplete = r.complete;
    r.complete = ended;
    if (!Alive(index, generation)) return false;
    if (!fireSelf) return true;
    if (!Fire(index, &TweenRecord::onUpdate)) return false;
    int steps = std::min(completed - previousLoops, kMaxStepCallbacks);
    for (int i = 0; i < steps; ++i)
        if (!Fire(index, &TweenRecord::onStepComplete)) return false;
    if (ended && !wasComplete && !Fire(index, &TweenRecord::onComplete)) return false;
    return true;
}

// Moves the play head and brings the items it touches to their matching local times. Returns false
// as soon as the sequence has died in a callback. With fire off, inserted callbacks stay silent
// and nested tweens are moved without their own.
bool TweenManager::MoveTimeline(uint32_t index, double from, double to, bool fire) {
    uint32_t generation = _records[index]->generation;
    // The items vector does not change while a sequence plays (adding to a
    // started sequence is refused), and dead records are freed only later.
    const std::vector<SequenceItem>& items = _records[index]->items;
    if (to >= from) {
        // A negative start lets callbacks at time 0 fire; after a move that ended at 0 they have
        // already had their turn.
        const bool fresh = from < 0;
        // Items a hair past the play head count as reached (float steps).
        const double reach = to + Tweens::kEndTolerance;
        for (size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            // Relies on the items being sorted by start.
            if (item.start > reach) break;
            if (item.record == kNone) {
                // The start of the range is excluded and its end included: moving from 0.5 to 1.0
                // fires a callback at 1.0 but not one at 0.5, which the previous move reached.
                if (fire && item.callback && (fresh || item.start > from + Tweens::kEndTolerance)) {
                    TweenCallback callback = item.callback;
                    {
                        Busy busy(_busy);
                        callback();
                    }
                    if (!Alive(index, generation)) return false;
                }
                continue;
            }
            // A tween passed completely is still taken to its end: one that starts at 1.0 and
            // lasts 0.5 gets local time 0.5 when the head reaches 2.0. Later tweens on the same
            // property can then start from the value it leaves.
            double local = std::clamp(to - item.start, 0.0, item.duration);
            const TweenRecord& nested = *_records[item.record];
            // Tweens already at the right time are skipped, so finished ones are not written again
            // and cannot overwrite later ones.
            if (!nested.alive || (nested.started && nested.time == local)) continue;
            Goto(item.record, local, fire, fire);
            if (!Alive(index, generation)) return false;
        }
    } else {
        // Runs in reverse so that, where several tweens change one property, the earliest is
        // undone last and its start value remains.
        for (size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.start > from + Tweens::kEndTolerance) continue;
            if (item.record == kNone) {
                // The mirror of the forward range: moving from 1.0 to 0.5 fires a callback at 1.0
                // and leaves one at 0.5 for the next move back.
                if (fire && item.callback && item.start > to + Tweens::kEndTolerance &&
                    item.start <= from + Tweens::kEndTolerance) {
                    TweenCallback callback = item.callback;
                    {
                        Busy busy(_busy);
                        callback();
                    }
                    if (!Alive(index, generation)) return false;
                }
                continue;
            }
            double local = std::clamp(to - item.start, 0.0, item.duration);
            const TweenRecord& nested = *_records[item.record];
            // A tween that has not started changed nothing, so there is nothing to undo; moving it
            // would make it read its start value too early.
            if (!nested.alive || !nested.started || nested.time == local) continue;
            Goto(item.record, local, fire, fire);
            if (!Alive(index, generation)) return false;
        }
    }
    _records[index]->local = to;
    return true;
}

// Fixes the start and the change that Apply works from. When From was used, ApplyFrom has already
// set both, and reading again would overwrite them.
void TweenManager::Startup(TweenRecord& r) {
    switch (r.mode) {
        case TweenRecord::Mode::Empty: return;
        case TweenRecord::Mode::Lerp:
            if (r.fromApplied) return;
            r.startValue = Read(r);
            // From 2 to an end value of 5 the change is 3; when relative it is 5 and the tween
            // ends at 7.
            r.change = r.relative ? r.endValue : r.endValue - r.startValue;
            return;
        case TweenRecord::Mode::Rotate: {
            if (r.fromApplied) return;
            Quaternion q0 = ReadRotation(r);
            Vector3 end = r.endValue.ToVector3();
            switch (r.rotateMode) {
                case RotateMode::Fast:
                    r.qStart = q0;
                    if (r.quaternionEnd) r.qEnd = r.qTarget;
                    else r.qEnd = Quaternion::Euler(r.relative ? q0.eulerAngles() + end : end);
                    return;
                case RotateMode::FastBeyond360: {
                    // Works on Euler angles instead of quaternions, because a quaternion cannot
                    // tell a turn of 720 degrees from none.
                    Vector3 start = q0.eulerAngles();
                    r.startValue = Vector4(start);
                    r.change = Vector4(r.relative ? end : end - start);
                    return;
                }
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd:
                    r.qStart = q0;
                    r.change = Vector4(end);
                    return;
            }
            return;
        }
        case TweenRecord::Mode::Punch:
        // These swing around the start value, so it is all they need.
        case TweenRecord::Mode::Shake: r.startValue = Read(r); return;
    }
}

// Swaps the ends of a tween that has not started: the current value becomes the end and the other
// value is written at once. A null explicitFrom means that the tween's own end value is used.
void TweenManager::ApplyFrom(uint32_t index, const Vector4* explicitFrom, bool relative) {
    Busy busy(_busy);
    TweenRecord& r = *_records[index];
    if (r.kind == TweenRecord::Kind::Sequence || r.mode == TweenRecord::Mode::Empty ||
        r.mode == TweenRecord::Mode::Punch || r.mode == TweenRecord::Mode::Shake) {
        Log::Error("tweens: From() applies only to move, rotate, scale and value tweens");
        return;
    }
    if (r.started) {
        Log::Error("tweens: From() must be set before the tween starts");
        return;
    }
    if (r.mode == TweenRecord::Mode::Lerp) {
        Vector4 current = Read(r);
        Vector4 from = explicitFrom ? *explicitFrom : (relative ? current + r.endValue : r.endValue);
        r.startValue = from;
        // Ends on the value found now: at 4 with a relative offset of -3, the tween starts at 1
        // and its change is 3.
        r.change = current - from;
        r.fromApplied = true;
        Write(r, from);
        return;
    }
    Quaternion q0 = ReadRotation(r);
    Vector3 end = r.endValue.ToVector3();
    switch (r.rotateMode) {
        case RotateMode::Fast: {
            Quaternion from;
            if (explicitFrom) from = Quaternion::Euler(explicitFrom->ToVector3());
            else if (r.quaternionEnd) from = r.qTarget;
            else from = Quaternion::Euler(relative ? q0.eulerAngles() + end : end);
            r.qStart = from;
            r.qEnd = q0;
            r.quaternionEnd = false;
            WriteRotation(r, from);
            break;
        }
        case RotateMode::FastBeyond360: {
            Vector3 current = q0.eulerAngles();
            Vector3 from = explicitFrom ? explicitFrom->ToVector3() : (relative ? current + end : end);
            r.startValue = Vector4(from);
            r.change = Vector4(current - from);
            WriteRotation(r, Quaternion::Euler(from));
            break;
        }
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            if (explicitFrom) Log::Error("tweens: an axis-add rotation starts from its own turn; the From value is ignored");
            // Taking the turn off the current rotation means that adding it back in full ends
            // exactly there. The side matters: the world turn multiplies from the left and the
            // local one from the right, as in Apply.
            Quaternion undo = Quaternion::Inverse(Quaternion::Euler(end));
            r.qStart = r.rotateMode == RotateMode::WorldAxisAdd ? undo * q0 : q0 * undo;
            r.change = Vector4(end);
            WriteRotation(r, r.qStart);
            break;
        }
    }
    r.fromApplied = true;
}

void TweenManager::Apply(TweenRecord& r, int cycle, float eased) {
    // Counts the whole changes added by earlier incremental cycles: with start 0 and change 2,
    // cycle 3 at eased 0.5 gives 2 * 3.5 = 7.
    const float inc = r.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
    switch (r.mode) {
        case TweenRecord::Mode::Empty: return;
        case TweenRecord::Mode::Lerp: Write(r, r.startValue + r.change * (eased + inc)); return;
        case TweenRecord::Mode::Punch:
            Write(r, r.startValue + Vector4(r.punch * PunchCurve(eased, r.vibrato, r.elasticity)));
            return;
        case TweenRecord::Mode::Shake: Write(r, r.startValue + Vector4(ShakeAt(r.shakePoints, eased))); return;
        case TweenRecord::Mode::Rotate: {
            Vector3 change = r.change.ToVector3();
            switch (r.rotateMode) {
                case RotateMode::Fast: {
                    Quaternion a = r.qStart, b = r.qEnd;
                    if (inc > 0) {
                        // The whole turn is repeated once for each finished cycle and both ends
                        // move along: a 90 degree turn in cycle 2 runs from 180 to 270 degrees
                        // past the original start.
                        Quaternion step = b * Quaternion::Inverse(a);
                        a = Power(step, cycle) * a;
                        b = step * a;
                    }
                    // Unclamped, because Back and Elastic eases go past both ends.
                    WriteRotation(r, Quaternion::SlerpUnclamped(a, b, eased));
                    return;
                }
                case RotateMode::FastBeyond360:
                    WriteRotation(r, Quaternion::Euler(r.startValue.ToVector3() + change * (eased + inc)));
                    return;
                case RotateMode::WorldAxisAdd:
                    WriteRotation(r, Quaternion::Euler(change * (eased + inc)) * r.qStart);
                    return;
                case RotateMode::LocalAxisAdd:
                    WriteRotation(r, r.qStart * Quaternion::Euler(change * (eased + inc)));
                    return;
            }
            return;
        }
    }
}

Vector4 TweenManager::Read(const TweenRecord& r) const {
    if (r.property == TweenRecord::Property::Custom) return r.getter ? r.getter() : Vector4();
    Transform* tf = r.transform.get();
    if (!tf) return Vector4();
    Vector3 v;
    switch (r.property) {
        case TweenRecord::Property::Position: v = tf->position(); break;
        case TweenRecord::Property::LocalPosition: v = tf->localPosition(); break;
        case TweenRecord::Property::LocalScale: v = tf->localScale(); break;
        case TweenRecord::Property::Rotation: v = tf->eulerAngles(); break;
        case TweenRecord::Property::LocalRotation: v = tf->localEulerAngles(); break;
        case TweenRecord::Property::Custom: break;
    }
    // A single-axis tween keeps its value in x whichever axis it moves; Write puts it back in the
    // right component.
    if (r.axis >= 0) return Vector4(v[r.axis], 0, 0, 0);
    return Vector4(v);
}

void TweenManager::Write(TweenRecord& r, const Vector4& value) {
    // Advance checks only the tween it drives, so a nested tween whose target is gone is stopped
    // here.
    if (Gone(r.target)) return;
    if (r.property == TweenRecord::Property::Custom) {
        if (r.setter) r.setter(value);
        return;
    }
    Transform* tf = r.transform.get();
    if (!tf) return;
    Vector3 v = value.ToVector3();
    // The other two components are read fresh on each write, so separate tweens can move x and y
    // of the same transform together.
    if (r.axis >= 0) {
        Vector3 current;
        switch (r.property) {
            case TweenRecord::Property::Position: current = tf->position(); break;
            case TweenRecord::Property::LocalPosition: current = tf->localPosition(); break;
            case TweenRecord::Property::LocalScale: current = tf->localScale(); break;
            case TweenRecord::Property::Rotation: current = tf->eulerAngles(); break;
            case TweenRecord::Property::LocalRotation: current = tf->localEulerAngles(); break;
            case TweenRecord::Property::Custom: break;
        }
        current[r.axis] = value.x;
        v = current;
    }
    switch (r.property) {
        case TweenRecord::Property::Position: tf->SetPosition(v); break;
        case TweenRecord::Property::LocalPosition: tf->SetLocalPosition(v); break;
        case TweenRecord::Property::LocalScale: tf->SetLocalScale(v); break;
        case TweenRecord::Property::Rotation: tf->SetRotation(Quaternion::Euler(v)); break;
        case TweenRecord::Property::LocalRotation: tf->SetLocalRotation(Quaternion::Euler(v)); break;
        case TweenRecord::Property::Custom: break;
    }
}

Quaternion TweenManager::ReadRotation(const TweenRecord& r) const {
    Transform* tf = r.transform.get();
    if (!tf) return Quaternion::identity();
    return r.property == TweenRecord::Property::Rotation ? tf->rotation() : tf->localRotation();
}

void TweenManager::WriteRotation(TweenRecord& r, const Quaternion& q) {
    if (Gone(r.target)) return;
    Transform* tf = r.transform.get();
    if (!tf) return;
    if (r.property == TweenRecord::Property::Rotation) tf->SetRotation(q);
    else tf->SetLocalRotation(q);
}

void TweenManager::Kill(uint32_t index, bool fireOnKill) {
    {
        Busy busy(_busy);
        KillTree(index, fireOnKill);
    }
    Flush();
}

void TweenManager::KillTree(uint32_t index, bool fireOnKill) {
    TweenRecord& r = *_records[index];
    if (!r.alive) return;
    // Marked dead before any callback runs, so handles already read as inactive and a repeated
    // kill returns at the top.
    r.alive = false;
    ++r.generation;
    _pendingFree.push_back(index);
    _dirty = true;
    // Nested tweens die with their sequence, and their onKill callbacks run before its own.
    for (const SequenceItem& item : r.items)
        if (item.record != kNone) KillTree(item.record, fireOnKill);
    if (fireOnKill && r.onKill) {
        // Moved out of the record, so it cannot fire a second time.
        TweenCallback callback = std::move(r.onKill);
        callback();
    }
}

// Runs to the end as a normal step with callbacks. An endless tween gets a finite loop count
// first: with 2 cycles done, loops becomes 3 and it ends with the third.
void TweenManager::Complete(uint32_t index, bool withCallbacks) {
    {
        Busy busy(_busy);
        TweenRecord& r = *_records[index];
        uint32_t generation = r.generation;
        if (!r.complete) {
            // An endless tween ends with the cycle it is in.
            if (r.loops < 0) r.loops = std::max(1, r.completedLoops + 1);
            r.delayLeft = 0;
            if (!Goto(index, r.FullDuration(), true, withCallbacks)) return;
        }
        // This kill happens while busy, so the record is recycled by the Flush below.
        if (Alive(index, generation) && r.autoKill) Kill(index);
    }
    Flush();
}

// The started flag is kept, so a tween that has played replays from its original start value and
// does not call onStart again.
void TweenManager::Restart(uint32_t index, bool includeDelay) {
    {
        Busy busy(_busy);
        TweenRecord& r = *_records[index];
        uint32_t generation = r.generation;
        if (r.kind == TweenRecord::Kind::Sequence) {
            // Rewinding puts nested tweens back to their start values without firing callbacks.
            if (r.started && !MoveTimeline(index, r.local, 0.0, false)) return;
            // With both at -1 the next move counts as fresh: callbacks at time 0 fire, and no old
            // cycle is finished first.
            r.local = -1;
            r.cycle = -1;
        } else if (r.started) {
            if (!GotoTweener(index, 0.0, false)) return;
        }
        if (!Alive(index, generation)) return;
        r.time = 0;
        r.completedLoops = 0;
        r.complete = false;
        r.playing = true;
        r.delayLeft = includeDelay ? r.delay : 0.0;
    }
    Flush();
}

// Tests come first, so a refusal leaves both records unchanged. Afterwards the sequence drives the
// tween and owns its delay.
bool TweenManager::AddToSequence(uint32_t sequence, uint32_t tween, double at, const char* operation) {
    TweenRecord& s = *_records[sequence];
    auto refuse = [&](const std::string& why) {
        Log::Error(std::string("tweens: Sequence.") + operation + ": " + why);
        return false;
    };
    if (s.started) return refuse("the sequence has already started");
    if (tween == sequence) return refuse("a sequence cannot contain itself");
    TweenRecord& t = *_records[tween];
    if (t.parent != kNone) return refuse("the tween is already in a sequence");
    if (t.started) return refuse("the tween has already started");
    // A loop of parents would make playing and killing recurse without end.
    for (uint32_t p = s.parent; p != kNone; p = _records[p]->parent)
        if (p == tween) return refuse("a sequence cannot contain one of its own parents");
    if (t.loops < 0) {
        Log::Error("tweens: a tween inside a sequence cannot loop for ever; it plays once");
        t.loops = 1;
    }
    if (!(at >= 0)) at = 0;
    // The delay becomes part of the start and is then cleared, so it is not waited for twice. A
    // 0.5 s tween with 2 loops and a 0.2 s delay, added at 1.0, starts at 1.2 and brings the
    // timeline to at least 2.2.
    double start = at + t.delay;
    t.delay = 0;
    t.delayLeft = 0;
    t.parent = sequence;
    // Makes the next Flush remove the tween's own entry from the update list.
    _dirty = true;
    // Measured once, so a nested sequence has to be built completely before it is added.
    double duration = t.FullDuration();
    if (!s.items.empty() && start < s.items.back().start) s.itemsSorted = false;
    s.items.push_back({start, duration, tween, {}});
    s.duration = std::max(s.duration, start + duration);
    s.lastStart = at;
    return true;
}

// Stored as an item without a record, which is how MoveTimeline tells callbacks from tweens.
void TweenManager::AddCallback(uint32_t sequence, double at, TweenCallback callback) {
    TweenRecord& s = *_records[sequence];
    if (s.started) {
        Log::Error("tweens: Sequence callbacks: the sequence has already started");
        return;
    }
    if (!(at >= 0)) at = 0;
    if (!s.items.empty() && at < s.items.back().start) s.itemsSorted = false;
    s.items.push_back({at, 0.0, kNone, std::move(callback)});
    // A callback beyond the end lengthens the timeline, or the play head would not reach it.
    s.duration = std::max(s.duration, at);
    s.lastStart = at;
}

void TweenManager::ShiftSequence(uint32_t sequence, double by) {
    TweenRecord& s = *_records[sequence];
    if (s.started) {
        Log::Error("tweens: Sequence.Prepend: the sequence has already started");
        return;
    }
    if (!(by > 0)) return;
    // All items move by the same amount, so their sort order still holds.
    for (SequenceItem& item : s.items) item.start += by;
    s.duration += by;
    s.lastStart += by;
}

// fn may kill tweens or create new ones: entries stay in place until the Flush, and those added
// during the walk are not visited.
void TweenManager::ForEachTopLevel(const std::function<bool(TweenRecord&)>& match,
                                   const std::function<void(uint32_t)>& fn) {
    {
        Busy busy(_busy);
        size_t count = _active.size();
        for (size_t i = 0; i < count; ++i) {
            Entry e = _active[i];
            if (Valid(e) && match(*_records[e.index])) fn(e.index);
        }
    }
    Flush();
}

void TweenManager::Reset() {
    {
        Busy busy(_busy);
        // Kills without onKill callbacks. Nested tweens die with their sequence, so the alive test
        // skips those already handled.
        for (uint32_t i = 0; i < _records.size(); ++i)
            if (_records[i]->alive) KillTree(i, false);
    }
    defaultEase = Ease::OutQuad;
    Flush();
    _active.clear();
    // Restores the default limits; records beyond them stay in the pool with their generations, so
    // old handles remain inactive.
    SetCapacity(Tweens::kDefaultTweenCapacity, Tweens::kDefaultSequenceCapacity);
}

}  // namespace Pellmoor::Platform
