#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

// A number that moves linearly to a new target over smoothTime seconds of
// scaled game time. A new target during a running change starts a new change
// from the value reached so far. The listener hears every animated step; an
// immediate change tells it nothing.
class SmoothValue : public Platform::Behaviour {
    PELLMOOR_OBJECT(SmoothValue, Platform::Behaviour)
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnValueChanged(float value) = 0;
    };

    static void Reflect(Platform::TypeBuilder<SmoothValue>& t);

    // Length of one animated change; 0 or less makes every change immediate.
    float smoothTime = 0.5f;

    void SetValue(float value, bool animate);
    // A listener that is an engine object is dropped once it is destroyed.
    void SetListener(IListener* listener);

    float GetValue() const { return _currentValue; }
    float GetTargetValue() const { return _targetValue; }
    bool IsAnimating() const { return _currentTime > 0.0f; }

    void Update() override;

private:
    IListener* Listener() const;

    float _currentValue = 0.0f;
    float _startValue = 0.0f;
    float _targetValue = 0.0f;
    float _currentTime = 0.0f;
    IListener* _listener = nullptr;
    Platform::Ref<Platform::Object> _listenerObject;
    bool _listenerIsObject = false;
};

}  // namespace Pellmoor::Splashfin
