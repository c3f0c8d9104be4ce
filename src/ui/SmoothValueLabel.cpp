/*
 * Animates a number and writes its rounded value to a text. SetValue jumps and writes at once or
 * starts a run that Update advances; both routes end in UpdateLabel, which sets the text and then
 * tells the listener. _currentTime holds the seconds left, and zero or less means idle.
 */
#include "ui/SmoothValueLabel.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Ref.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Nearest integer, halves to the even neighbour (the default rounding mode).
long long RoundHalfEven(float value) { return std::llrint(static_cast<double>(value)); }
}  // namespace

void SmoothValueLabel::Reflect(TypeBuilder<SmoothValueLabel>& t) {
    t.PELLMOOR_FIELD(smoothTime)
        .PELLMOOR_FIELD(formatString)
        .Method("UpdateLabel", &SmoothValueLabel::UpdateLabel);
}

void SmoothValueLabel::SetValue(float value, bool animate) {
    if (animate && smoothTime > 0.0f) {
        _currentTime = smoothTime;
        // Starting from the value reached so far keeps the number from jumping when a run is
        // interrupted.
        _startValue = _currentValue;
        _targetValue = value;
        return;
    }
    _currentTime = animate ? smoothTime : 0.0f;
    _startValue = value;
    _targetValue = value;
    _currentValue = value;
    UpdateLabel();
}

void SmoothValueLabel::SetListener(IListener* listener) {
    _listener = listener;
    auto* object = dynamic_cast<Object*>(listener);
    _listenerIsObject = object != nullptr;
    _listenerObject = Ref<Object>(object);
}

void SmoothValueLabel::SetLabel(Text* label) { _label = Ref<Text>(label); }

SmoothValueLabel::IListener* SmoothValueLabel::Listener() const {
    // A listener that is no engine object cannot be checked here, so its owner must clear it with
    // SetListener before it goes away.
    if (_listenerIsObject && !_listenerObject) return nullptr;
    return _listener;
}

Text* SmoothValueLabel::Label() {
    // Without a label set, the text on the same object is looked up on first use, and again if the
    // reference has become empty.
    if (!_label) _label = Ref<Text>(GetComponent<Text>());
    return _label.get();
}

void SmoothValueLabel::UpdateLabel() {
    const long long shown = RoundHalfEven(_currentValue);
    if (Text* label = Label()) {
        label->text = formatString.empty() ? std::to_string(shown) : Formatter::Format(formatString, shown);
    }
    // The listener gets the unrounded value, and gets it even when there is no label.
    if (IListener* listener = Listener()) listener->OnValueChanged(_currentValue);
}

void SmoothValueLabel::Update() {
    if (_currentTime <= 0.0f) return;
    // Taken before the step, to be compared with the new value below.
    const long long before = RoundHalfEven(_currentValue);
    _currentTime -= Time::deltaTime();
    const bool ended = _currentTime <= 0.0f;
    if (ended) {
        _currentValue = _targetValue;
    } else {
        const float t = (smoothTime - _currentTime) / smoothTime;
        _currentValue = _startValue * (1.0f - t) + _targetValue * t;
    }
    // A step from 2.4 to 2.6 changes the shown 2 to 3 and rewrites the text; one from 2.6 to 3.2
    // does not. The end always writes, so the listener hears the exact target.
    if (ended || RoundHalfEven(_currentValue) != before) UpdateLabel();
}

}  // namespace Pellmoor::Splashfin
