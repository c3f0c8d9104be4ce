/*
 * Freezes a running match and gives it back through two global settings, the time scale and the
 * audio pause, with _paused recording whether this object holds them. Update turns input into
 * Pause or Resume, losing focus only pauses, and LateUpdate keeps the overlay on top. Resume and
 * OnDestroy both return the settings, and each acts only while _paused is set, so one pause is
 * undone once.
 */
#include "ui/PauseMenuUI.h"

#include "match/DMGameController.h"
#include "platform/core/FieldTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiNavigation.h"
#include "services/SceneChanger.h"
#include "ui/DeathMatchUI.h"
#include "ui/GameMessagesManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PauseMenuUI::Reflect(TypeBuilder<PauseMenuUI>& t) {
    t.PELLMOOR_FIELD(gameUI)
        .PELLMOOR_FIELD(overlay)
        .PELLMOOR_FIELD(firstButton)
        .PELLMOOR_FIELD(messagesManager)
        .PELLMOOR_FIELD(sceneChanger)
        .Method("Pause", &PauseMenuUI::Pause)
        .Method("Resume", &PauseMenuUI::Resume)
        .Method("OpenSettings", &PauseMenuUI::OpenSettings)
        .Method("QuitToLobby", &PauseMenuUI::QuitToLobby);
}

// With no screen or no match driver the answer is false, so Pause then does nothing.
bool PauseMenuUI::CanPause() const {
    const DMGameController* match = gameUI ? gameUI->gameController.get() : nullptr;
    return match && match->IsGameStarted() && !match->IsGameEnded() && !match->IsLevelEnded();
}

void PauseMenuUI::Pause() {
    if (_paused || !CanPause()) return;
    _paused = true;
    // Saved before the scale is set to 0. The _paused test above stops a second call from saving
    // that 0, which Resume would restore, leaving the game frozen.
    _timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0.0f);
    AudioSystem::SetPaused(true);
    if (overlay) {
        // Floating labels ("+1", praise) join the match display as they come,
        // after the overlay; drawn last, the overlay covers them.
        overlay->transform()->SetAsLastSibling();
        overlay->SetActive(true);
    }
}

void PauseMenuUI::Resume() {
    if (!_paused) return;
    _paused = false;
    Time::SetTimeScale(_timeScaleBefore);
    AudioSystem::SetPaused(false);
    if (overlay) overlay->SetActive(false);
}

void PauseMenuUI::OpenSettings() {
    if (_paused && messagesManager) messagesManager->ShowSettings();
}

void PauseMenuUI::QuitToLobby() {
    // Comes before the scene change so that the lobby does not load with time stopped; when
    // nothing is paused it does nothing.
    Resume();
    if (sceneChanger) sceneChanger->GoToLobby();
}

void PauseMenuUI::Update() {
    const bool toggle = Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::Start);
    if (_paused) {
        if (toggle || Input::GetGamepadButtonDown(GamepadButton::B)) Resume();
    } else if (toggle) {
        Pause();
        // Pause may have refused, so _paused is tested again before the focus moves. A pause
        // through lost focus leaves the selection as it was.
        if (_paused && firstButton) UiNavigation::Focus(firstButton.get());
    }
}

void PauseMenuUI::LateUpdate() {
    if (!_paused || !overlay) return;
    Transform* t = overlay->transform();
    // Moves the overlay only when something sits after it: with 5 children, nothing happens while
    // its index is 4.
    if (t->parent() && t->GetSiblingIndex() != t->parent()->childCount() - 1) t->SetAsLastSibling();
}

void PauseMenuUI::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Pause();
}

void PauseMenuUI::OnDestroy() {
    // The scene is going (quit, reload): time and sound belong to the next one.
    if (_paused) {
        Time::SetTimeScale(_timeScaleBefore);
        AudioSystem::SetPaused(false);
        _paused = false;
    }
}

}  // namespace Pellmoor::Splashfin
