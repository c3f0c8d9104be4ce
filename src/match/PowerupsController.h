#pragma once
#include <map>
#include <vector>

#include "match/PowerupsSettings.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class ParticleSystem;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchAgent;
class MoveableBody;
class ScriptableEvent;
class UnitMagnetController;

// An agent's power-ups: one countdown per kind, the kinds' effects and the
// agent's magnet switches. Speed and magnet power-ups last their duration;
// the arithmetic ones act at once and their countdown only blocks repeats.
class PowerupsController : public Platform::Behaviour {
    PELLMOOR_OBJECT(PowerupsController, Platform::Behaviour)
public:
    using PowerupType = PowerupsSettings::PowerupType;

    struct PowerupTimer {
        float startValue = 0.0f;   // the base speed when a speed power-up began
        float currentTime = 0.0f;  // seconds left; 0 or less: not running
    };

    struct PowerupEffect {
        Platform::Ref<Platform::GameObject> effectObject;     // may be empty
        Platform::Ref<Platform::ParticleSystem> particleSystem;  // may be empty
        PowerupType powerupType = PowerupType::Speed;
        PELLMOOR_RECORD(PowerupEffect)
        static void Reflect(Platform::TypeBuilder<PowerupEffect>& t);
    };

    static void Reflect(Platform::TypeBuilder<PowerupsController>& t);

    Platform::Ref<PowerupsSettings> settings;
    std::vector<PowerupEffect> effects;
    Platform::Ref<MoveableBody> moveableBody;
    Platform::Ref<UnitMagnetController> magnetController;
    // Told when the player's agent takes a power-up; may be empty.
    Platform::Ref<ScriptableEvent> playerBoosterEvent;

    void Awake() override;
    // The countdowns, by the scaled frame time.
    void Update() override;

    // A lasting (or, with singleUse, a one-time) duration for a kind.
    void AddDurationOverride(PowerupType type, float newDuration, bool singleUse);
    // Takes the power-up with that id (see the .cpp).
    void OnPowerupById(int id, bool useVibro);
    // MathPlus or MathMultiply of `value` at once, without a countdown.
    void OnPowerupByType(PowerupType type, int value);
    void ShowPowerupEffect(PowerupType type);
    // Every countdown stopped, effects hidden, magnet off; later power-ups
    // are ignored.
    void OnUnitDead();
    // Ends every countdown at once (the magnet is not switched back on).
    void StopAllCountdowns();
    bool IsUnitDead() const { return _unitDead; }
    // The kind's countdown, or null when it was never taken by id.
    const PowerupTimer* GetTimer(PowerupType type) const;

private:
    void StartPowerup(PowerupType type, float power, bool showEffect);
    void StopPowerup(PowerupType type);
    void HideEffect(PowerupType type);
    void HideAllEffects();

    std::map<PowerupType, PowerupTimer> _powerups;
    std::map<PowerupType, float> _durationOverride;
    std::map<PowerupType, float> _singleDurationOverride;
    Platform::Ref<DeathMatchAgent> _agent;
    bool _unitDead = false;
};

}  // namespace Pellmoor::Splashfin
