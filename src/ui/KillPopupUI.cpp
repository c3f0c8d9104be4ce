/*
 * Shows the name from a kill for a moment, then hides it in two stages on one shared timer. With a
 * hideDelay of 1, the disappear animation starts after 1 second and the object is switched off
 * after 2.
 */
#include "ui/KillPopupUI.h"

#include "core/TimerBehaviour.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "world/RandomObjectsAnimator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void KillPopupUI::Reflect(TypeBuilder<KillPopupUI>& t) {
    t.PELLMOOR_FIELD(nameLabel)
        .PELLMOOR_FIELD(animator)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(hideDelay)
        .Method("StartHide", &KillPopupUI::StartHide);
}

void KillPopupUI::Show(const std::string& unitName, const Color& nickColor) {
    // Stops a hide still pending from the previous kill, which would otherwise cut this one short.
    if (timer) timer->StopTimer();
    gameObject()->SetActive(true);
    if (nameLabel) {
        // Escaped so that markup characters in a name appear as plain text.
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
    // The object stays active for another hideDelay so that the disappear animation can be seen.
    timer->StartTimer(hideDelay, [self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

}  // namespace Pellmoor::Splashfin
