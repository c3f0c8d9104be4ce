#pragma once
#include "platform/assets/FieldTypes.h"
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
// delay stays up that long after it starts hiding.
class SingleScreen : public Platform::Behaviour {
    PELLMOOR_OBJECT(SingleScreen, Platform::Behaviour)
public:
    // The numbers are fixed; Count also stands for "no request".
    enum class ScreenType : int32_t {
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
    };
    PELLMOOR_NESTED_ENUM(ScreenType, "Lobby", "Shop", "Settings", "Gameplay", "LevelCompleted", "GameLogo",
                         "UnitUpgrade", "UnitSkins", "NewSkin", "PlayerUpgrades", "DailyTasks", "Count")

    static void Reflect(Platform::TypeBuilder<SingleScreen>& t);

    Platform::Ref<PlayerData> playerData;
    float hideDelay = 0.0f;
    Platform::Ref<Platform::GameObject> connectedObject;  // may be empty

    virtual ScreenType GetScreenType() const { return ScreenType::Count; }
    // Hidden; with a hide delay the delay's timer is made.
    virtual void Init();
    virtual void Show();
    virtual void StartHide();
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
