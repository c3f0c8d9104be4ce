#pragma once
#include <functional>

#include "match/PowerupsSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {
class CanvasGroup;
class Image;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// The radial timer of one of the player's running power-ups. Started, it
// pops in (or pulses when it is already showing) and its fill runs from full
// to empty; when the time is up it shrinks and fades out, switches itself
// off and tells its callback, which frees its slot.
//
// A restart while it is still fading (in or out) brings the opacity and the
// scale back to full; a time of 0 or less hides it (at once when it is not
// showing), so the callback always comes.
class UnitBoosterTimer : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitBoosterTimer, Platform::Behaviour)
public:
    using PowerupType = PowerupsSettings::PowerupType;
    using EndCallback = std::function<void(PowerupType)>;

    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseHalfTime = 0.125f;

    static void Reflect(Platform::TypeBuilder<UnitBoosterTimer>& t);

    PowerupType powerupType = PowerupType::Speed;
    Platform::Ref<Platform::Image> timerImage;  // radial fill: time left / total time
    float appearTime = 0.25f;                   // seconds

    PowerupType GetPowerupType() const { return powerupType; }
    void StartTimer(float time, EndCallback callback);
    void StopTimer();

    float GetCurrentTime() const { return _currentTime; }
    float GetTotalTime() const { return _totalTime; }
    bool IsHiding() const { return _hiding; }

    void Update() override;
    void OnDisable() override;

private:
    void Cache();
    void KillTweens();
    float Alpha() const;
    void SetAlpha(float alpha);

    float _totalTime = 0.0f;
    float _currentTime = 0.0f;
    bool _hiding = false;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::Transform> _transform;
    EndCallback _endTimerCallback;
    Platform::Tween _scaleTween;
    Platform::Tween _fadeTween;
};

}  // namespace Pellmoor::Splashfin
