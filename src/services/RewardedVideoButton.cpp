/*
 * Polls the availability of a rewarded video and switches two objects to match. While none is
 * available, UpdateState schedules its own next call, through the timer component or through
 * `_countdown`, which Update runs down. Finding a video ends the polling; enabling the button
 * starts it again.
 */
#include "services/RewardedVideoButton.h"

#include "core/TimerBehaviour.h"
#include "platform/core/Time.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/AdsManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RewardedVideoButton::Reflect(TypeBuilder<RewardedVideoButton>& t) {
    t.PELLMOOR_FIELD(adsManager)
        .PELLMOOR_FIELD(normalButton)
        .PELLMOOR_FIELD(disabledButton)
        .PELLMOOR_FIELD(updateStatePeriod)
        .PELLMOOR_FIELD(timerBehaviour);
}

void RewardedVideoButton::OnEnable() { UpdateState(); }

void RewardedVideoButton::OnDisable() {
    // A negative countdown means that no check is pending.
    _countdown = -1.0f;
    if (timerBehaviour) timerBehaviour->StopTimer();
}

void RewardedVideoButton::UpdateState() {
    bool available = adsManager && adsManager->IsRewardedAdsAvailable();
    if (normalButton) normalButton->SetActive(available);
    if (disabledButton) disabledButton->SetActive(!available);
    if (available) {
        _countdown = -1.0f;
        return;
    }
    // A period of 0 or less would re-check every frame; one frame is the least.
    float period = updateStatePeriod > 0 ? updateStatePeriod : 0.0f;
    if (timerBehaviour) {
        // The callback holds a Ref and not a bare `this`, so it can tell when the button has been
        // destroyed before the timer fires.
        Ref<RewardedVideoButton> self(this);
        timerBehaviour->StartTimer(period, [self] {
            if (self && self->isActiveAndEnabled()) self->UpdateState();
        });
    } else {
        _countdown = period;
    }
}

void RewardedVideoButton::Update() {
    if (_countdown < 0) return;
    _countdown -= Time::deltaTime();
    if (_countdown <= 0) {
        // Cleared before UpdateState, which may set a new countdown; the other order would erase
        // it and end the polling.
        _countdown = -1.0f;
        UpdateState();
    }
}

}  // namespace Pellmoor::Splashfin
