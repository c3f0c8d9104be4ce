/*
 * Covers and uncovers the screen around a scene change. Start leads to Disappear, at once or when
 * a running advert closes; Appear leads to the scene change. Both run a fade and a timer of the
 * same length side by side, and it is the timer, not the fade, that triggers what follows.
 * _leaving is set by Appear and not reset here, so from then on the cover stays.
 */
#include "ui/SceneFaderUI.h"

#include "core/ScriptableEvent.h"
#include "core/TimerBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "services/AdsManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SceneFaderUI::Reflect(TypeBuilder<SceneFaderUI>& t) {
    t.PELLMOOR_FIELD(animator)
        .PELLMOOR_FIELD(canvasGroup)
        .PELLMOOR_FIELD(root)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(disableDelay)
        .PELLMOOR_FIELD(sceneTransitionStart)
        .PELLMOOR_FIELD(sceneTransitionEvent)
        .PELLMOOR_FIELD(adsManager)
        .PELLMOOR_FIELD(onFadeOut)
        .Method("Disappear", &SceneFaderUI::Disappear)
        .Method("Appear", &SceneFaderUI::Appear);
}

void SceneFaderUI::Start() {
    AdsManager* ads = adsManager.get();
    if (ads && ads->IsBusy()) {
        Ref<SceneFaderUI> self(this);
        Ref<AdsManager> adsRef(ads);
        ads->OnInterstitialClose = [self, adsRef] {
            // Cleared first (the manager outlives this scene); the handles
            // are copied out because clearing frees this very function.
            Ref<SceneFaderUI> fader = self;
            if (AdsManager* manager = adsRef.get()) manager->OnInterstitialClose = nullptr;
            if (fader) fader->Disappear();
        };
        return;
    }
    Disappear();
}

TimerBehaviour* SceneFaderUI::Timer() {
    // Found or added once and then kept in the field, so both directions share one timer.
    if (!timer) timer = Ref<TimerBehaviour>(gameObject()->GetOrAddComponent<TimerBehaviour>());
    return timer.get();
}

void SceneFaderUI::Fade(float to, float duration) {
    CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // Ends an earlier fade on this group first; otherwise two tweens would write the same alpha.
    Tweens::Kill(group);
    if (duration <= 0.0f) {
        group->alpha = to;
        return;
    }
    Ref<CanvasGroup> groupRef(group);
    Tweens::Fade([groupRef] { return groupRef ? groupRef->alpha : 0.0f; },
                 [groupRef](float a) {
                     if (groupRef) groupRef->alpha = a;
                 },
                 to, duration)
        .SetEase(Ease::Linear)
        .SetTarget(group);
}

void SceneFaderUI::Disappear() {
    if (_leaving) return;  // the scene is being left: stay covered
    if (animator) animator->SetTrigger("Disappear");
    Fade(0.0f, disableDelay);
    Ref<SceneFaderUI> self(this);
    Timer()->StartTimer(disableDelay, [self] {
        // Checked again because Appear may have been called during the wait, and hiding the root
        // would then uncover a scene being left.
        if (!self || self->_leaving) return;
        if (self->root) self->root->SetActive(false);
        if (self->onFadeOut) self->onFadeOut->Invoke();
    });
}

void SceneFaderUI::Appear(bool showInterstitial) {
    if (_leaving) return;
    _leaving = true;
    // An earlier Disappear may have deactivated the root, so it is switched on before the animator
    // and the fade start.
    if (root) root->SetActive(true);
    if (animator) animator->SetTrigger("Appear");
    Fade(1.0f, sceneTransitionStart);
    Ref<SceneFaderUI> self(this);
    Timer()->StartTimer(sceneTransitionStart, [self, showInterstitial] {
        if (!self) return;
        // Asked for before the event changes the scene; a fader starting in the next scene stays
        // covered while the manager reports busy.
        if (showInterstitial && self->adsManager) self->adsManager->ShowInterstitial();
        self->sceneTransitionEvent.Invoke();
    });
}

}  // namespace Pellmoor::Splashfin
