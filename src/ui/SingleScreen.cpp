#include "ui/SingleScreen.h"

#include "core/SceneObjectTimer.h"
#include "platform/scene/GameObject.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SingleScreen::Reflect(TypeBuilder<SingleScreen>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(hideDelay)
        .PELLMOOR_FIELD(connectedObject)
        .Method("Show", &SingleScreen::Show)
        .Method("StartHide", &SingleScreen::StartHide)
        .Method("Hide", &SingleScreen::Hide);
}

void SingleScreen::SetShown(bool value) {
    gameObject()->SetActive(value);
    if (connectedObject) connectedObject->SetActive(value);
}

void SingleScreen::Init() {
    // The hide timer is made idle: it is armed only when the screen starts
    // to hide (a timer running from here would hide a freshly shown screen
    // hideDelay seconds after start-up).
    Hide();
}

void SingleScreen::Show() {
    SetShown(true);
    _busy = false;
}

void SingleScreen::StartHide() {
    if (hideDelay <= 0.0f) {
        Hide();
        return;
    }
    Ref<SingleScreen> self(this);
    // The first hide makes the timer (running); later hides re-arm it.
    SceneObjectTimer::RestartTimer(_hideTimer, gameObject()->name(), hideDelay, [self] {
        // A screen hidden directly in the meantime (and perhaps shown again)
        // is left alone.
        if (self && self->_hideDelayIsActive) self->Hide();
    });
    _hideDelayIsActive = true;
}

void SingleScreen::Hide() {
    _hideDelayIsActive = false;
    SetShown(false);
}

}  // namespace Pellmoor::Splashfin
