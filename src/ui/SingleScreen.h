#pragma once
#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class PlayerData;
class SceneObjectTimer;

// The base of every full-screen view of the main scene. One screen is shown
// at a time (ModalScreensController switches them); a screen with a hide
// delay stays up that long after it starts hiding (its timer is made idle
// and armed by each StartHide), so screens can play a leaving animation.
//
// Screens derive from it and override GetScreenType, and may override Init,
// Show, StartHide and Hide (calling the base versions).
class SingleScreen : public Platform::Behaviour {
    PELLMOOR_OBJECT(SingleScreen, Platform::Behaviour)
public:
    // The numbers are fixed; Count also stands for "no request".
    PELLMOOR_NESTED_ENUM(ScreenType,
        Lobby = 0,
        Shop = 1,
        Settings = 2,
        Gameplay = 3,
        LevelCompleted = 4,
        GameLogo = 5,
        UnitUpgrade = 6,
        UnitSkins = 7,
        NewSkin = 8,
        PlayerUpgrades = 9,
        DailyTasks = 10,
        Count = 11,
    )

    static void Reflect(Platform::TypeBuilder<SingleScreen>& t);

    Platform::Ref<PlayerData> playerData;
    float hideDelay = 0.0f;
    Platform::Ref<Platform::GameObject> connectedObject;  // may be empty

    virtual ScreenType GetScreenType() const { return ScreenType::Count; }
    // Called once by the switcher when its scene starts: the screen hides.
    virtual void Init();
    // Activates the screen's object and connectedObject; clears busy.
    virtual void Show();
    // Hides at once without a hide delay; otherwise (re)arms the hide timer,
    // which calls Hide after hideDelay seconds, and marks the screen hiding.
    virtual void StartHide();
    // Clears the hiding mark; deactivates the object and connectedObject.
    virtual void Hide();

    bool IsBusy() const { return _busy; }
    void SetBusy(bool value) { _busy = value; }
    bool HideDelayIsActive() const { return _hideDelayIsActive; }

private:
    void SetShown(bool value);

    Platform::Ref<SceneObjectTimer> _hideTimer;
    bool _hideDelayIsActive = false;
    bool _busy = false;
};

}  // namespace Pellmoor::Splashfin
