#include "ui/KillPopupUI.h"

#include "core/TimerBehaviour.h"
#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "world/RandomObjectsAnimator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(KillPopupUI)

void KillPopupUI::Reflect(TypeBuilder<KillPopupUI>& t) {
    t.Field("nameLabel", &KillPopupUI::nameLabel)
        .Field("animator", &KillPopupUI::animator)
        .Field("timer", &KillPopupUI::timer)
        .Field("hideDelay", &KillPopupUI::hideDelay)
        .Method("StartHide", &KillPopupUI::StartHide);
}

void KillPopupUI::Show(const std::string& unitName, const Color& nickColor) {
    if (timer) timer->StopTimer();
    gameObject()->SetActive(true);
    if (nameLabel) {
        nameLabel->text = RichText::Escape(unitName);
        nameLabel->color = nickColor;
    }
    if (animator) animator->Appear();
    Ref<KillPopupUI> self(this);
    if (timer)
        timer->StartTimer(hideDelay, [self] {
            if (self) self->StartHide();
        });
    else
        StartHide();
}

void KillPopupUI::StartHide() {
    if (animator) animator->Disappear();
    Ref<KillPopupUI> self(this);
    if (!timer) {
        gameObject()->SetActive(false);
        return;
    }
    timer->StartTimer(hideDelay, [self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

}  // namespace Pellmoor::Splashfin
