#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

// A label that shows a smoothly changing number as an integer (coins,
// power). The number moves like SmoothValue's; the text (and the listener)
// change only when the shown integer changes or a change ends, so the label
// is rebuilt at most once per integer.
class SmoothValueLabel : public Platform::Behaviour {
    PELLMOOR_OBJECT(SmoothValueLabel, Platform::Behaviour)
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnValueChanged(float value) = 0;
    };

    static void Reflect(Platform::TypeBuilder<SmoothValueLabel>& t);

    float smoothTime = 0.5f;
    // A format with one placeholder for the integer ("{0}"); empty: the
    // plain integer.
    std::string formatString;

    // An immediate change rewrites the label at once.
    void SetValue(float value, bool animate);
    // A listener that is an engine object is dropped once it is destroyed.
    void SetListener(IListener* listener);
    void SetFormatString(const std::string& format) { formatString = format; }
    void SetLabel(Platform::Text* label);
    // Writes the shown integer (rounded half to even) and tells the listener.
    void UpdateLabel();

    float GetValue() const { return _currentValue; }
    float GetTargetValue() const { return _targetValue; }
    bool IsAnimating() const { return _currentTime > 0.0f; }

    void Update() override;

private:
    Platform::Text* Label();
    IListener* Listener() const;

    float _currentValue = 0.0f;
    float _startValue = 0.0f;
    float _targetValue = 0.0f;
    float _currentTime = 0.0f;
    IListener* _listener = nullptr;
    Platform::Ref<Platform::Object> _listenerObject;
    bool _listenerIsObject = false;
    Platform::Ref<Platform::Text> _label;
};

}  // namespace Pellmoor::Splashfin
