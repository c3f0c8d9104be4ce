#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class SmoothValueLabel;

// The coin counter of the lobby, the shops, the task screen and the result
// panels. Once shown it listens to the profile: a coin change counts the
// number towards the new total and bounces the counter (after a short pause
// for a gain, at once for a purchase).
//
// The counter stops listening whenever it is disabled (a hidden screen, an
// unloaded scene), so the shared profile never reaches a counter that is
// gone; enabled again, it listens again and shows the current coins.
class PlayerDataUI : public Platform::Behaviour, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(PlayerDataUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PlayerDataUI>& t);

    Platform::Ref<SmoothValueLabel> coinsLabel;  // may be empty
    Platform::Ref<Platform::GameObject> coinsObject;
    Platform::Ref<Platform::Transform> coinIcon;  // where flying coins land
    Platform::Ref<PlayerData> playerData;

    // Shows the coins without animation and switches the counter on
    // (`showPlus` has no effect).
    void ShowCurrencies(bool showPlus);
    // Writes the coins of `data` (counting when `animate`) and listens to it.
    void ShowCurrencies(PlayerData* data, bool animate);
    void OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) override;
    // Squash and stretch of the counter's body; a gain waits 0.75 s first.
    void BounceCoins(bool positiveAnimation);
    Platform::Transform* GetCoinIcon() const { return coinIcon.get(); }

    // The bounce that is running (tests read it).
    bool IsBouncing() const { return _coinS.IsActive(); }
    // The profile this counter listens to now, if any.
    PlayerData* ListenedProfile() const { return _listened.get(); }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kGainBounceDelay = 0.75f;

private:
    void Listen(PlayerData* data);
    void StopListening();

    Platform::Sequence _coinS;
    Platform::Ref<PlayerData> _listened;
    // Set while disabled after having listened: enabling listens again.
    bool _resumeListening = false;
};

}  // namespace Pellmoor::Splashfin
