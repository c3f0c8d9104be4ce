#pragma once
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

// A countdown on a scene object of its own: it keeps its duration and
// callback, fires once, and can be re-armed with the same duration as often
// as needed. The object it lives on belongs to the scene; the timer never
// destroys it. It has no stop: disable or destroy its object to cancel it.
//
// Counts down after the ordinary updates (late execution order, like
// TimerBehaviour), by the scaled frame time.
class SceneObjectTimer : public Platform::Behaviour {
    PELLMOOR_OBJECT(SceneObjectTimer, Platform::Behaviour)
public:
    static constexpr int kExecutionOrder = 1000;

    static void Reflect(Platform::TypeBuilder<SceneObjectTimer>& t);

    // A new scene object named objectName + "_Timer" with a running timer.
    static SceneObjectTimer* CreateTimer(const std::string& objectName, float time, std::function<void()> callback);
    // Creates the timer when `timer` is empty (or its component is gone);
    // otherwise restarts it with its own duration and callback (`time` and
    // `callback` are then ignored).
    static void RestartTimer(Platform::Ref<SceneObjectTimer>& timer, const std::string& objectName, float time,
                             std::function<void()> callback);

    void StartTimer(float time, std::function<void()> callback);
    // Re-arms with the stored duration and callback.
    void Restart();

    float duration() const { return _time; }
    float currentTime() const { return _currentTime; }
    // True once it has fired (until re-armed).
    bool IsSpent() const { return _currentTime < 0.0f; }

    void Update() override;

private:
    std::function<void()> _endTimerCallback;
    float _time = 0.0f;
    float _currentTime = 0.0f;
};

}  // namespace Pellmoor::Splashfin
