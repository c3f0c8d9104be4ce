#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class SoundEffectPlayer;

// The coin burst of a paid reward: coin images spring out around a start
// point (a reward label) and fly to a target (a coin counter's icon), with
// the coin sounds. The effect's object is the coins' parent, on a canvas.
//
// The pool is made by the first burst and kept for the scene: later bursts
// reuse those coins whatever their count, so a burst allocates nothing after
// the first one. Any screen that pays coins calls
//     coinsEffect->ShowEffect(rewardLabel->transform(), counter->GetCoinIcon(), coins);
class CoinsEffect : public Platform::Behaviour {
    PELLMOOR_OBJECT(CoinsEffect, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CoinsEffect>& t);

    // The coin image copied into the pool; it carries a TimerBehaviour that
    // puts the coin away just before it lands.
    Platform::Ref<Platform::Transform> coinTemplate;
    // Start and target of the debug burst.
    Platform::Ref<Platform::Transform> start;
    Platform::Ref<Platform::Transform> target;
    int coinsCount = 10;
    // In the effect's own units: scaled with the object, so the burst keeps
    // its size on the screen whatever the canvas scale.
    float dispersionRadius = 1.0f;
    Platform::Ease dispersionEase = Platform::Ease::OutQuad;
    float dispersionTime = 0.5f;
    Platform::Ease moveToTargetEase = Platform::Ease::InQuad;
    float moveToTargetTime = 1.0f;
    std::vector<Platform::Ref<SoundEffectPlayer>> coinSounds;

    // A burst from `s` to where `t` is now: min(count, coinsCount) coins for
    // a first burst with count > 0, coinsCount otherwise.
    void ShowEffect(Platform::Transform* s, Platform::Transform* t, int count);
    void ShowDebugEffect();

    void OnEnable() override;
    void OnDisable() override;

    size_t PoolSize() const { return _coins.size(); }
    // Coins in flight now.
    int ActiveCoins() const;

    static constexpr float kHideBeforeLanding = 0.1f;

private:
    void FillPool(int size);

    std::vector<Platform::Ref<Platform::Transform>> _coins;
};

}  // namespace Pellmoor::Splashfin
