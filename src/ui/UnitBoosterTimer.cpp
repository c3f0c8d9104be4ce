/*
 * Runs a power-up's countdown widget. StartTimer sets the time and plays the entry or pulse,
 * Update drains the fill, and StopTimer plays the exit, whose fade completion switches the object
 * off and calls the callback. _currentTime above zero means counting, while _hiding marks the
 * exit. Each start or stop kills the earlier tweens first, so two animations never drive the same
 * scale or opacity.
 */
#include "ui/UnitBoosterTimer.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitBoosterTimer::Reflect(TypeBuilder<UnitBoosterTimer>& t) {
    t.PELLMOOR_FIELD(powerupType)
        .PELLMOOR_FIELD(timerImage)
        .PELLMOOR_FIELD(appearTime);
}

// Must run before _transform or _canvasGroup is used; the canvas group is added if the object has
// none.
void UnitBoosterTimer::Cache() {
    if (!_transform) _transform = Ref<Transform>(transform());
    if (!_canvasGroup) _canvasGroup = Ref<CanvasGroup>(gameObject()->GetOrAddComponent<CanvasGroup>());
}

void UnitBoosterTimer::KillTweens() {
    _scaleTween.Kill();
    _fadeTween.Kill();
    _scaleTween = Tween();
    _fadeTween = Tween();
}

float UnitBoosterTimer::Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 1.0f; }

void UnitBoosterTimer::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

void UnitBoosterTimer::StartTimer(float time, EndCallback callback) {
    _endTimerCallback = std::move(callback);
    Cache();
    // This also cancels a running exit fade, whose completion would otherwise switch the restarted
    // widget off.
    KillTweens();
    // The negated comparison also catches NaN, and an infinite time would never run out.
    if (!(time > 0.0f) || !std::isfinite(time)) {
        // Nothing to count: the widget goes (or stays) away and its slot is freed.
        if (gameObject()->activeSelf()) {
            // The callback comes later here, when the exit fade completes; on an inactive widget
            // it is called directly.
            StopTimer();
        } else {
            _totalTime = _currentTime = 0.0f;
            _hiding = false;
            if (_endTimerCallback) _endTimerCallback(powerupType);
        }
        return;
    }
    _totalTime = _currentTime = time;
    if (timerImage) timerImage->fillAmount = 1.0f;
    Ref<UnitBoosterTimer> self(this);
    // The tweens hold a reference that is checked on each use, since the widget may be destroyed
    // while they run.
    auto getAlpha = [self] { return self ? self->Alpha() : 0.0f; };
    auto setAlpha = [self](float a) {
        if (self) self->SetAlpha(a);
    };
    if (!gameObject()->activeSelf()) {
        // Scale and opacity are zeroed before activation, so the widget does not flash at full
        // size.
        _transform->SetLocalScale({0, 0, 0});
        SetAlpha(0.0f);
        gameObject()->SetActive(true);
        _scaleTween = Tweens::Scale(_transform.get(), Vector3(1, 1, 1), appearTime).SetEase(Ease::OutBack);
        _fadeTween = Tweens::Fade(getAlpha, setAlpha, 1.0f, appearTime).SetEase(Ease::OutSine).SetTarget(this);
    } else {
        // A pulse ends on full scale; a fade cut short (appearing or going
        // away) is brought back to full opacity.
        Sequence pulse = Tweens::NewSequence();
        // Grows to 1.15 in 0.125 s and returns to 1 in another 0.125 s.
        pulse.Append(Tweens::Scale(_transform.get(), kPulseScale, kPulseHalfTime).SetEase(Ease::InSine))
            .Append(Tweens::Scale(_transform.get(), 1.0f, kPulseHalfTime).SetEase(Ease::OutSine))
            .SetTarget(_transform.get());
        _scaleTween = pulse;
        if (Alpha() < 1.0f)
            _fadeTween = Tweens::Fade(getAlpha, setAlpha, 1.0f, appearTime).SetEase(Ease::OutSine).SetTarget(this);
    }
    _hiding = false;
}

void UnitBoosterTimer::StopTimer() {
    Cache();
    KillTweens();
    _currentTime = 0.0f;
    if (timerImage) timerImage->fillAmount = 0.0f;
    _hiding = true;
    Ref<UnitBoosterTimer> self(this);
    // Set to full first, so the exit starts from the same look even when it cuts an entry or pulse
    // short.
    _transform->SetLocalScale({1, 1, 1});
    SetAlpha(1.0f);
    _scaleTween = Tweens::Scale(_transform.get(), Vector3(0, 0, 0), appearTime).SetEase(Ease::InBack);
    _fadeTween = Tweens::Fade([self] { return self ? self->Alpha() : 0.0f; },
                              [self](float a) {
                                  if (self) self->SetAlpha(a);
                              },
                              0.0f, appearTime)
                     .SetEase(Ease::InSine)
                     .SetTarget(this)
                     .OnComplete([self] {
                         if (!self) return;
                         UnitBoosterTimer* timer = self.get();
                         // The finished tweens are not killed again on the way out.
                         timer->_scaleTween = Tween();
                         timer->_fadeTween = Tween();
                         timer->_hiding = false;
                         // By the time the callback runs, the widget is inactive and no longer
                         // marked as hiding.
                         timer->gameObject()->SetActive(false);
                         if (timer->_endTimerCallback) timer->_endTimerCallback(timer->powerupType);
                     });
}

void UnitBoosterTimer::Update() {
    // Updates go on during the exit; without this return each one would call StopTimer and start
    // the exit again.
    if (_currentTime <= 0.0f) return;
    _currentTime -= Time::deltaTime();
    if (_currentTime <= 0.0f) StopTimer();
    // With 2.5 of 10 seconds left the fill is 0.25. On the last step StopTimer has already reset
    // _currentTime to 0, so the fill is never set below zero.
    if (timerImage) timerImage->fillAmount = _totalTime > 0.0f ? _currentTime / _totalTime : 0.0f;
}

void UnitBoosterTimer::OnDisable() { KillTweens(); }

}  // namespace Pellmoor::Splashfin
