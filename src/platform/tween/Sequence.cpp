/*
 * Builds a sequence's timeline by turning chained calls into start times in seconds on its record.
 * Append and Join take the position from the record's duration and lastStart, Insert takes it from
 * the caller, and the Prepend calls first shift what is there. TweenManager stores the items and
 * keeps both fields current, so the order of the calls decides the layout.
 */
#include "platform/tween/Sequence.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace Pellmoor::Platform {

namespace {
// The sequence's record, or null (logged) when this is not a live top-level
// sequence or the tween is not alive.
TweenRecord* Target(const Sequence& s, const char* operation) {
    // A dead handle ends the call here without a message, as it does for the options of Tween.
    TweenRecord* r = TweenManager::Get().Find(s);
    if (!r) return nullptr;
    if (r->kind != TweenRecord::Kind::Sequence) {
        Log::Error(std::string("tweens: Sequence.") + operation + " on a handle that is not a sequence");
        return nullptr;
    }
    return r;
}

bool Addable(const Tween& t, const char* operation) {
    if (TweenManager::Get().Find(t)) return true;
    Log::Error(std::string("tweens: Sequence.") + operation + ": the tween is not alive");
    return false;
}

// Negative, NaN and infinite times all become 0, so they cannot spoil the timeline's length.
double Seconds(float value) { return std::isfinite(value) && value > 0 ? value : 0.0; }
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenRecord* r = Target(*this, "Append"); r && Addable(tween, "Append"))
        TweenManager::Get().AddToSequence(_index, tween.index(), r->duration, "Append");
    return *this;
}

// lastStart is the position asked for, before the tween's own delay, so joined tweens line up with
// that position.
Sequence& Sequence::Join(const Tween& tween) {
    if (TweenRecord* r = Target(*this, "Join"); r && Addable(tween, "Join"))
        TweenManager::Get().AddToSequence(_index, tween.index(), r->lastStart, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    if (Target(*this, "Insert") && Addable(tween, "Insert"))
        TweenManager::Get().AddToSequence(_index, tween.index(), Seconds(atPosition), "Insert");
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    TweenRecord* r = Target(*this, "Prepend");
    if (!r || !Addable(tween, "Prepend")) return *this;
    TweenManager& m = TweenManager::Get();
    if (r->started) {
        Log::Error("tweens: Sequence.Prepend: the sequence has already started");
        return *this;
    }
    TweenRecord& t = m.Record(tween.index());
    // An endless tween counts as one cycle, because AddToSequence will cut it to that.
    double length = t.delay + (t.loops < 0 ? t.duration : t.FullDuration());
    // Checks first, so a refused tween leaves the timeline as it was.
    if (t.parent != UINT32_MAX || t.started || tween.index() == _index) {
        m.AddToSequence(_index, tween.index(), 0.0, "Prepend");  // logs why
        return *this;
    }
    // Shift before adding, or the new tween would be moved along with the rest.
    m.ShiftSequence(_index, length);
    m.AddToSequence(_index, tween.index(), 0.0, "Prepend");
    r->lastStart = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* r = Target(*this, "AppendInterval")) {
        if (r->started) {
            Log::Error("tweens: Sequence.AppendInterval: the sequence has already started");
            return *this;
        }
        // Taken before the duration grows, so a Join after the interval runs alongside it: 2.0 s
        // plus 0.5 s gives lastStart 2.0 and duration 2.5.
        r->lastStart = r->duration;
        r->duration += Seconds(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Target(*this, "PrependInterval")) {
        TweenManager::Get().ShiftSequence(_index, Seconds(seconds));
        TweenManager::Get().Record(_index).lastStart = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (TweenRecord* r = Target(*this, "AppendCallback"))
        TweenManager::Get().AddCallback(_index, r->duration, std::move(callback));
    return *this;
}

// Nothing is shifted, since a callback has no length.
Sequence& Sequence::PrependCallback(TweenCallback callback) {
    if (Target(*this, "PrependCallback")) TweenManager::Get().AddCallback(_index, 0.0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (Target(*this, "InsertCallback"))
        TweenManager::Get().AddCallback(_index, Seconds(atPosition), std::move(callback));
    return *this;
}

}  // namespace Pellmoor::Platform
