/*
 * Moves a number to its target over time. SetValue either records the start and target of a run or
 * jumps at once, and Update then advances the run, with _currentTime holding the seconds left;
 * zero or less means idle.
 */
#include "ui/SmoothValue.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SmoothValue::Reflect(TypeBuilder<SmoothValue>& t) { t.PELLMOOR_FIELD(smoothTime); }

void SmoothValue::SetValue(float value, bool animate) {
    if (animate && smoothTime > 0.0f) {
        _currentTime = smoothTime;
        _startValue = _currentValue;
        _targetValue = value;
        return;
    }
    // Either branch gives zero or less here, which also ends a run in progress.
    _currentTime = animate ? smoothTime : 0.0f;
    _startValue = value;
    _targetValue = value;
    _currentValue = value;
}

void SmoothValue::SetListener(IListener* listener) {
    _listener = listener;
    auto* object = dynamic_cast<Object*>(listener);
    _listenerIsObject = object != nullptr;
    _listenerObject = Ref<Object>(object);
}

SmoothValue::IListener* SmoothValue::Listener() const {
    // The flag tells a destroyed object from a listener that was never an engine object and so has
    // no reference to check.
    if (_listenerIsObject && !_listenerObject) return nullptr;
    return _listener;
}

void SmoothValue::Update() {
    if (_currentTime <= 0.0f) return;
    _currentTime -= Time::deltaTime();
    if (_currentTime <= 0.0f) {
        _currentValue = _targetValue;
    } else {
        // With smoothTime 0.5 and 0.3 left, t is 0.4, so a run from 10 to 20 stands at 14.
        const float t = (smoothTime - _currentTime) / smoothTime;
        _currentValue = _startValue * (1.0f - t) + _targetValue * t;
    }
    if (IListener* listener = Listener()) listener->OnValueChanged(_currentValue);
}

}  // namespace Pellmoor::Splashfin
