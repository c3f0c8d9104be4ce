#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Selectable;
}

namespace Pellmoor::Splashfin {

class DeathMatchUI;
class GameMessagesManager;
class SceneChanger;

// The pause of a running match and its overlay (resume, settings, quit to
// the lobby). It sits on the gameplay screen, so it only listens while a
// match is on screen.
//
// Escape, a controller's Start button or the window losing focus pause a
// match that has started and not ended; the player's last kill ends the
// match for this purpose, so the finisher's slow motion plays through, and
// the lobby and results never pause. While paused, Escape, Start or B
// resume. Pausing freezes game time (time scale 0: no physics step, no
// countdown, no timer) and holds the sounds; the scale in force before is
// restored on resume.
//
// Settings opens the settings screen over the paused match; its back button
// shows the gameplay screen again, still paused under the overlay. Quit to
// lobby restores time and loads a fresh main scene, as the results screen
// does. Leaving the scene while paused also restores time and sound, so a
// pause can never outlive its match.
class PauseMenuUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(PauseMenuUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PauseMenuUI>& t);

    // The match driver is read through the screen, which knows it.
    Platform::Ref<DeathMatchUI> gameUI;
    Platform::Ref<Platform::GameObject> overlay;
    // Focused when a key or the controller paused (so Return resumes).
    Platform::Ref<Platform::Selectable> firstButton;
    Platform::Ref<GameMessagesManager> messagesManager;
    Platform::Ref<SceneChanger> sceneChanger;

    // A match is running: started, not ended, not in its finisher.
    bool CanPause() const;
    bool IsPaused() const { return _paused; }

    // Bound to the keys and the overlay's buttons.
    void Pause();
    void Resume();
    void OpenSettings();
    void QuitToLobby();

    void Update() override;
    // Keeps the overlay drawn last while paused: a floating label spawned in
    // the frame of the pause joins the display after it.
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    bool _paused = false;
    float _timeScaleBefore = 1.0f;
};

}  // namespace Pellmoor::Splashfin
