#include "core/SceneObjectTimer.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Time left once the timer has fired: any negative value keeps it idle.
constexpr float kSpent = -1.0f;
}  // namespace

void SceneObjectTimer::Reflect(TypeBuilder<SceneObjectTimer>& t) {
    t.Method("Restart", &SceneObjectTimer::Restart).ExecutionOrder(kExecutionOrder);
}

SceneObjectTimer* SceneObjectTimer::CreateTimer(const std::string& objectName, float time,
                                                std::function<void()> callback) {
    GameObject* go = GameObject::Create(objectName + "_Timer");
    auto* timer = go->AddComponent<SceneObjectTimer>();
    if (!timer) return nullptr;
    timer->StartTimer(time, std::move(callback));
    return timer;
}

void SceneObjectTimer::RestartTimer(Ref<SceneObjectTimer>& timer, const std::string& objectName, float time,
                                    std::function<void()> callback) {
    if (SceneObjectTimer* existing = timer.get()) {
        existing->Restart();
        return;
    }
    timer = Ref<SceneObjectTimer>(CreateTimer(objectName, time, std::move(callback)));
}

void SceneObjectTimer::StartTimer(float time, std::function<void()> callback) {
    _endTimerCallback = std::move(callback);
    _time = time;
    _currentTime = time;
}

void SceneObjectTimer::Restart() { _currentTime = _time; }

void SceneObjectTimer::Update() {
    if (_currentTime < 0.0f) return;
    _currentTime -= Time::deltaTime();
    if (_currentTime > 0.0f) return;
    // Spent before the call: a time that lands exactly on 0 must not count
    // down (and fire) a second time next frame, and the callback may re-arm
    // the timer. The callback runs from a copy so re-arming with another
    // callback cannot free the one that is running.
    _currentTime = kSpent;
    if (!_endTimerCallback) return;
    std::function<void()> callback = _endTimerCallback;
    callback();
}

}  // namespace Pellmoor::Splashfin
