#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

class CoinsEffect;
class PlayerData;
class PlayerDataUI;
class PlayerOfflineCoins;
class SoundEffectPlayer;

// The claim button of the coins earned while the game was closed; it sits
// in the lobby's upgrade panel in place of the offline-coins upgrade while
// coins wait. One tap adds exactly the amount shown, once: the button drops
// its reward and hides in the same tap, and the collection is recorded
// before the coins are added, so the panel's refresh finds nothing left.
class OfflineCoinsButton : public Platform::Behaviour {
    PELLMOOR_OBJECT(OfflineCoinsButton, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<OfflineCoinsButton>& t);

    Platform::Ref<PlayerData> playerData;
    Platform::Ref<PlayerOfflineCoins> offlineCoins;
    std::vector<Platform::Ref<Platform::Text>> coinsValues;
    std::vector<Platform::Ref<SoundEffectPlayer>> coinSounds;
    // The claimed coins fly from the button to this counter's icon (both
    // may be empty).
    Platform::Ref<CoinsEffect> coinsEffect;
    Platform::Ref<PlayerDataUI> playerDataUI;

    // Asks for the reward now; true when there is one.
    bool Init();
    // Activates the button with the claim text.
    void Show();
    void Hide();
    void OnButtonClick();

    int GetReward() const { return _reward; }

private:
    int _reward = 0;
};

}  // namespace Pellmoor::Splashfin
