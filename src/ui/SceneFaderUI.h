#pragma once
#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class AdsManager;
class ScriptableEvent;
class TimerBehaviour;

// The full-screen cover between scene loads. When its scene starts it
// uncovers the scene (after an advert that is still on screen has closed);
// Appear covers the screen and then runs the scene change.
//
// The look: the animator (if any) gets the triggers "Appear" and
// "Disappear"; the canvas group (if any) fades its alpha to 1 over
// sceneTransitionStart and to 0 over disableDelay, linearly, in scaled time.
class SceneFaderUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(SceneFaderUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SceneFaderUI>& t);

    Platform::Ref<Platform::Animator> animator;      // may be empty
    Platform::Ref<Platform::CanvasGroup> canvasGroup;  // may be empty
    Platform::Ref<Platform::GameObject> root;        // the visible cover
    // Waits for the fades; without one the fader uses a timer of its own object.
    Platform::Ref<TimerBehaviour> timer;
    float disableDelay = 1.0f;          // length of the uncovering fade, seconds
    float sceneTransitionStart = 1.0f;  // length of the covering fade, seconds
    // What changes the scene (wired to loading the main scene afresh).
    Platform::EventList sceneTransitionEvent;
    Platform::Ref<AdsManager> adsManager;       // may be empty
    Platform::Ref<ScriptableEvent> onFadeOut;  // may be empty: raised when uncovered

    void Start() override;

    // Uncovers the scene; then `root` is deactivated and onFadeOut raised.
    void Disappear();
    // Covers the screen; after sceneTransitionStart an interstitial is asked
    // for when `showInterstitial`, then sceneTransitionEvent runs. Only the
    // first call leaves the scene: later calls are ignored.
    void Appear(bool showInterstitial);

    bool IsLeaving() const { return _leaving; }

private:
    TimerBehaviour* Timer();
    void Fade(float to, float duration);

    bool _leaving = false;
};

}  // namespace Pellmoor::Splashfin
