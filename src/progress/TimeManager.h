#pragma once
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Slow motion: one run takes `slowdownDuration` seconds of real time, during
// which the time scale follows `animationCurve` over 0…1 (0 = normal speed,
// 1 = `slowdownFactor`) and the physics step shrinks with it. When the run
// finishes, or the component is disabled mid-run, normal time (scale 1 and
// the physics step recorded at start) is restored.
class TimeManager : public Platform::Behaviour {
    PELLMOOR_OBJECT(TimeManager, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TimeManager>& t);

    float slowdownFactor = 0.05f;
    float slowdownDuration = 2.0f;
    Platform::AnimationCurve animationCurve;

    // Starts a slow-motion run (from the start of the curve).
    void DoSlomotion();
    bool IsRunning() const { return _progress < 1.0f; }
    float progress() const { return _progress; }
    float defaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RestoreNormalTime();

    float _defaultFixedDeltaTime = 0.02f;
    float _progress = 1.0f;
    bool _started = false;
};

}  // namespace Pellmoor::Splashfin
