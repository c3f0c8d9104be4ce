/*
 * Runs the power-ups an agent has taken. OnPowerupById looks the definition up, settles the
 * duration, starts the kind and sets its countdown in _powerups; Update counts down and calls
 * StopPowerup when the time is up. OnPowerupByType bypasses the countdowns and applies an
 * arithmetic kind directly. Once OnUnitDead has run, OnPowerupById returns at once.
 */
#include "match/PowerupsController.h"

#include <string>

#include "core/ScriptableEvent.h"
#include "match/DeathMatchAgent.h"
#include "match/MoveableBody.h"
#include "match/UnitMagnetController.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/Vibrator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PowerupsController::PowerupEffect::Reflect(TypeBuilder<PowerupEffect>& t) {
    t.PELLMOOR_FIELD(effectObject)
        .PELLMOOR_FIELD(particleSystem)
        .PELLMOOR_FIELD(powerupType);
}

void PowerupsController::Reflect(TypeBuilder<PowerupsController>& t) {
    t.PELLMOOR_FIELD(settings)
        .PELLMOOR_FIELD(effects)
        .PELLMOOR_FIELD(moveableBody)
        .PELLMOOR_FIELD(magnetController)
        .PELLMOOR_FIELD(playerBoosterEvent);
}

// Duration overrides are not cleared here, so those added before the component wakes still apply.
void PowerupsController::Awake() {
    _agent = Ref<DeathMatchAgent>(gameObject()->GetComponent<DeathMatchAgent>());
    _powerups.clear();
    HideAllEffects();
    if (magnetController) magnetController->SwitchToMinRadius();
}

// A second override for the same kind replaces the first. The one-time and the lasting value are
// kept apart, so a kind can have both.
void PowerupsController::AddDurationOverride(PowerupType type, float newDuration, bool singleUse) {
    (singleUse ? _singleDurationOverride : _durationOverride)[type] = newDuration;
}

// In this order: the duration (a one-time override, else a lasting one,
// else the definition's); the kind starts unless it is running already (a
// second one only tops its countdown up, it does not add); the vibration;
// and, for the player, the booster display's channel.
void PowerupsController::OnPowerupById(int id, bool useVibro) {
    if (_unitDead) return;
    const PowerupsSettings::PowerupData* data = settings ? settings->GetPowerupById(id) : nullptr;
    if (!data) {
        Log::Error("PowerupsController '" + name() + "': no power-up with id " + std::to_string(id));
        return;
    }
    const PowerupType type = data->powerupType;
    float duration = data->duration;
    // The one-time value is used up even when the kind is already running and the countdown has
    // more time left than it gives. The lasting value stays for later pickups.
    if (auto it = _singleDurationOverride.find(type); it != _singleDurationOverride.end()) {
        duration = it->second;
        _singleDurationOverride.erase(it);
    } else if (auto lasting = _durationOverride.find(type); lasting != _durationOverride.end()) {
        duration = lasting->second;
    }
    // Creates the entry at 0 seconds on the first pickup of a kind, which counts as not running.
    // The reference stays valid through the calls below, since a std::map does not move its
    // elements.
    PowerupTimer& timer = _powerups[type];
    if (timer.currentTime <= 0.0f) {
        // The base speed without the bonus, as SetSpeedBonus leaves GetMaxSpeed unchanged.
        if (type == PowerupType::Speed && moveableBody) timer.startValue = moveableBody->GetMaxSpeed();
        StartPowerup(type, data->power, true);
        // A duration of 0 or less: the kind starts and stops at once, so no
        // bonus or effect is left behind without a countdown to end it.
        if (duration <= 0.0f) {
            timer.currentTime = 0.0f;
            StopPowerup(type);
        }
    }
    // The longer time wins: with 3 seconds left, a pickup of 5 gives 5, not 8; with 5 left, a
    // pickup of 3 changes nothing.
    if (duration > timer.currentTime) timer.currentTime = duration;
    if (useVibro)
        Vibrator::Vibrate(type == PowerupType::MathMultiply ? Vibrator::VibrationType::TakeX2
                                                            : Vibrator::VibrationType::PowerupFound);
    if (_agent && _agent->IsPlayer() && playerBoosterEvent) {
        // The parameters are set before Invoke so that listeners find this pickup's values. The
        // duration sent is the pickup's own, which can be shorter than the time left.
        playerBoosterEvent->FloatParameter = duration;
        playerBoosterEvent->IntParameter = static_cast<int>(type);
        playerBoosterEvent->Invoke();
    }
}

void PowerupsController::OnPowerupByType(PowerupType type, int value) {
    // Speed and Magnet are turned away because they last until a countdown ends them, and this
    // path starts none.
    if (type != PowerupType::MathMultiply && type != PowerupType::MathPlus) return;
    // No countdown would hide the effect again, so none is shown.
    StartPowerup(type, static_cast<float>(value), false);
}

void PowerupsController::StartPowerup(PowerupType type, float power, bool showEffect) {
    switch (type) {
        case PowerupType::Speed:
            if (moveableBody) moveableBody->SetSpeedBonus(power);
            break;
        case PowerupType::Magnet:
            if (magnetController) magnetController->SwitchToMaxRadius();
            break;
        case PowerupType::MathPlus:
            // The cast drops the fraction, so a power of 7.9 adds 7.
            if (_agent) _agent->ChangePower(static_cast<int>(power));
            break;
        case PowerupType::MathMinus:
            if (_agent) _agent->ChangePower(-static_cast<int>(power));
            break;
        case PowerupType::MathMultiply:
            // The change asked for is the agent's current power: at 30 it asks for 30 more.
            if (_agent) _agent->ChangePower(_agent->GetPower());
            break;
    }
    if (showEffect) ShowPowerupEffect(type);
}

void PowerupsController::StopPowerup(PowerupType type) {
    // A magnet that was switched off (the agent is out, the finisher runs)
    // stays off.
    if (type == PowerupType::Magnet && magnetController && magnetController->IsActive())
        magnetController->SwitchToMinRadius();
    if (type == PowerupType::Speed) {
        // When Update calls this, the entry already exists, so the lookup adds nothing to the map
        // being walked.
        _powerups[type].currentTime = 0.0f;
        if (moveableBody) moveableBody->SetSpeedBonus(0.0f);
    }
    HideEffect(type);
}

void PowerupsController::Update() {
    const float dt = Time::deltaTime();
    for (auto& [type, timer] : _powerups) {
        // Skipping ended countdowns makes the stop run once. With 0.01 seconds left and a frame of
        // 0.02, the timer falls to -0.01, the kind stops, and the next frame passes over it.
        if (timer.currentTime <= 0.0f) continue;
        timer.currentTime -= dt;
        if (timer.currentTime <= 0.0f) StopPowerup(type);
    }
}

void PowerupsController::ShowPowerupEffect(PowerupType type) {
    // The walk does not end at the first match, so a kind may have several effects.
    for (const PowerupEffect& effect : effects) {
        if (effect.powerupType != type) continue;
        if (effect.effectObject) effect.effectObject->SetActive(true);
        if (effect.particleSystem) effect.particleSystem->Play(true);
    }
}

void PowerupsController::HideEffect(PowerupType type) {
    for (const PowerupEffect& effect : effects) {
        if (effect.powerupType != type) continue;
        if (effect.effectObject) effect.effectObject->SetActive(false);
        if (effect.particleSystem) effect.particleSystem->Stop(true);
    }
}

// Goes by the effects list, not by the countdowns, so it also hides effects of kinds that were
// never taken.
void PowerupsController::HideAllEffects() {
    for (const PowerupEffect& effect : effects) {
        if (effect.effectObject) effect.effectObject->SetActive(false);
        if (effect.particleSystem) effect.particleSystem->Stop(true);
    }
}

void PowerupsController::OnUnitDead() {
    _unitDead = true;
    // Zeroed countdowns are skipped by Update, so StopPowerup no longer runs for them. It would
    // have hidden their effects, which is why that is done separately next.
    StopAllCountdowns();
    HideAllEffects();
    if (magnetController) magnetController->Kill();
}

// Every countdown ends without running its stop, so nothing switches back
// on afterwards; the speed bonus goes at once.
void PowerupsController::StopAllCountdowns() {
    for (auto& [type, timer] : _powerups) timer.currentTime = 0.0f;
    if (moveableBody) moveableBody->SetSpeedBonus(0.0f);
}

const PowerupsController::PowerupTimer* PowerupsController::GetTimer(PowerupType type) const {
    // A find, not operator[], so asking about a kind does not create an entry. A kind that has run
    // out still returns its timer, with 0 or less left.
    auto it = _powerups.find(type);
    return it == _powerups.end() ? nullptr : &it->second;
}

}  // namespace Pellmoor::Splashfin
