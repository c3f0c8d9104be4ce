/*
 * Implements the tween handle: calls look up the record by index and generation in TweenManager
 * and do nothing when it is dead. Options write fields that the manager reads at the first step or
 * at later ones, so some have no effect once the tween has started. Playback controls go through
 * FindTopLevel, which turns away tweens owned by a sequence, while queries work on nested tweens
 * too.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenManager.h"

namespace Pellmoor::Platform {

namespace {
TweenManager& M() { return TweenManager::Get(); }
}  // namespace

// Clears useCurve, so the last SetEase call wins over an earlier curve.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenRecord* r = M().Find(*this)) {
        r->ease = ease;
        r->overshoot = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : Easing::kDefaultOvershoot;
        r->period = std::isfinite(period) ? period : 0.0f;
        r->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenRecord* r = M().Find(*this)) {
        r->curve = curve;
        r->useCurve = true;
    }
    return *this;
}

// Once the tween has started, the new delay is only stored for a later Restart; the current run is
// not held up.
Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = M().Find(*this)) {
        // The sequence has already added the delay to the item's start time, so a change here
        // would not move it.
        if (r->parent != UINT32_MAX) {
            Log::Error("tweens: SetDelay on a tween inside a sequence does nothing (set it before adding it)");
            return *this;
        }
        float d = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
        if (!r->started) r->delayLeft = d;
        r->delay = d;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TweenRecord* r = M().Find(*this)) {
        if (r->parent != UINT32_MAX) {
            Log::Error("tweens: SetLoops on a tween inside a sequence does nothing (set it before adding it)");
            return *this;
        }
        // Any negative count means endless and 0 means once, so -5 is stored as -1 and the rest of
        // the code sees either -1 or at least 1.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = loopType;
    }
    return *this;
}

// Read when the tween starts, so it has to be set before that.
Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = M().Find(*this)) r->relative = relative;
    return *this;
}

// Looked up for top-level tweens only; a nested tween follows the clock of its sequence.
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenRecord* r = M().Find(*this)) r->unscaled = unscaledTime;
    return *this;
}

// A transform tween still watches its transform as well, because TargetGone tests both references.
Tween& Tween::SetTarget(Object* target) {
    if (TweenRecord* r = M().Find(*this)) r->target = Ref<Object>(target);
    return *this;
}

// The flag lets 0 be a real id. The text id is kept separately, and setting one does not clear the
// other.
Tween& Tween::SetId(int id) {
    if (TweenRecord* r = M().Find(*this)) {
        r->hasIntId = true;
        r->intId = id;
    }
    return *this;
}

Tween& Tween::SetId(const std::string& id) {
    if (TweenRecord* r = M().Find(*this)) r->stringId = id;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = M().Find(*this)) r->autoKill = autoKill;
    return *this;
}

// Passing null makes ApplyFrom use the tween's own end value as the start.
Tween& Tween::From(bool relative) {
    if (M().Find(*this)) M().ApplyFrom(_index, nullptr, relative);
    return *this;
}

// The number goes into x, the component that single-axis tweens read and write.
Tween& Tween::From(float value) {
    if (M().Find(*this)) {
        Vector4 v(value, 0, 0, 0);
        M().ApplyFrom(_index, &v, false);
    }
    return *this;
}

Tween& Tween::From(const Vector3& value) {
    if (M().Find(*this)) {
        Vector4 v(value);
        M().ApplyFrom(_index, &v, false);
    }
    return *this;
}

Tween& Tween::From(const Color& value) {
    if (M().Find(*this)) {
        Vector4 v(value.r, value.g, value.b, value.a);
        M().ApplyFrom(_index, &v, false);
    }
    return *this;
}

// One callback is kept per event, so a second call replaces the first.
Tween& Tween::OnStart(TweenCallback callback) {
    if (TweenRecord* r = M().Find(*this)) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenRecord* r = M().Find(*this)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (TweenRecord* r = M().Find(*this)) r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenRecord* r = M().Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenRecord* r = M().Find(*this)) r->onKill = std::move(callback);
    return *this;
}

// Advance returns early for a paused tween, so a remaining delay stands still too.
void Tween::Pause() {
    if (TweenRecord* r = M().FindTopLevel(*this, "Pause")) r->playing = false;
}

// Does not revive a completed tween, which Advance skips; use Restart for that.
void Tween::Play() {
    if (TweenRecord* r = M().FindTopLevel(*this, "Play")) r->playing = true;
}

void Tween::TogglePause() {
    if (TweenRecord* r = M().FindTopLevel(*this, "TogglePause")) r->playing = !r->playing;
}

void Tween::Restart(bool includeDelay) {
    if (M().FindTopLevel(*this, "Restart")) M().Restart(_index, includeDelay);
}

void Tween::Complete(bool withCallbacks) {
    if (M().FindTopLevel(*this, "Complete")) M().Complete(_index, withCallbacks);
}

void Tween::Kill(bool complete) {
    if (!M().FindTopLevel(*this, "Kill")) return;
    // Complete already kills an auto-kill tween and its callbacks may do so too, hence the second
    // lookup before Kill.
    if (complete) M().Complete(_index, false);
    if (M().Find(*this)) M().Kill(_index);
}

void Tween::Goto(float time, bool andPlay) {
    TweenRecord* r = M().FindTopLevel(*this, "Goto");
    if (!r) return;
    r->delayLeft = 0;
    double t = std::isfinite(time) && time > 0 ? time : 0.0;
    // The move can run a setter that kills the tween, so the record is found again by generation
    // before it is touched.
    uint32_t generation = _generation;
    M().Goto(_index, t, false, false);
    if (TweenRecord* again = M().Find(Tween::FromRecord(_index, generation))) {
        again->playing = andPlay;
        // The quiet move does not apply auto kill itself, and Advance would skip a complete tween,
        // so it is done here.
        if (again->complete && again->autoKill) M().Kill(_index);
    }
}

bool Tween::IsActive() const { return TweenManager::Get().Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    // A tween waiting out its delay counts as playing.
    return r && r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    return r && r->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    if (!r) return 0.0f;
    if (includeLoops || r->duration <= 0) return static_cast<float>(r->time);
    // At the end every cycle is counted as complete, so the subtraction below would give 0 instead
    // of a full cycle.
    if (r->complete) return static_cast<float>(r->duration);
    // With 0.5 s cycles at 1.2 s, two are complete and the result is 0.2. The floor at 0 covers a
    // cycle counted as complete a hair early.
    return static_cast<float>(std::max(0.0, r->time - r->duration * r->completedLoops));
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    if (!r) return 0.0f;
    if (!includeLoops) return static_cast<float>(r->duration);
    double full = r->FullDuration();
    return std::isfinite(full) ? static_cast<float>(full) : std::numeric_limits<float>::infinity();
}

// A nested tween reports 0, because its delay became part of its place on the timeline.
float Tween::Delay() const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    return r ? r->delay : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    return r ? r->completedLoops : 0;
}

int Tween::Loops() const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    return r ? r->loops : 0;
}

bool Tween::IsNested() const {
    const TweenRecord* r = TweenManager::Get().Find(*this);
    return r && r->parent != UINT32_MAX;
}

}  // namespace Pellmoor::Platform
