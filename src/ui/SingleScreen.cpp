#include "ui/SingleScreen.h"

#include "core/SceneObjectTimer.h"
#include "platform/scene/GameObject.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SingleScreen)

void SingleScreen::Reflect(TypeBuilder<SingleScreen>& t) {
    t.Field("playerData", &SingleScreen::playerData)
        .Field("hideDelay", &SingleScreen::hideDelay)
        .Field("connectedObject", &SingleScreen::connectedObject)
        .Method("Show", &SingleScreen::Show)
        .Method("StartHide", &SingleScreen::StartHide)
        .Method("Hide", &SingleScreen::Hide);
}

void SingleScreen::SetShown(bool value) {
    gameObject()->SetActive(value);
    if (connectedObject) connectedObject->SetActive(value);
}

void SingleScreen::Init() {
    Hide();
    if (hideDelay > 0.0f) {
        Ref<SingleScreen> self(this);
        _hideTimer = Ref<SceneObjectTimer>(SceneObjectTimer::CreateTimer(gameObject()->name(), hideDelay, [self] {
            if (self) self->Hide();
        }));
    }
}

void SingleScreen::Show() {
    SetShown(true);
    _busy = false;
}

void SingleScreen::StartHide() {
    if (!_hideTimer) {
        Hide();
        return;
    }
    _hideTimer->Restart();
    _hideDelayIsActive = true;
}

void SingleScreen::Hide() {
    _hideDelayIsActive = false;
    SetShown(false);
}

}  // namespace Pellmoor::Splashfin
