/*
 * Plays a burst of coins between two transforms, using a pool of template copies that is filled
 * while empty and shared by later bursts. ShowEffect puts a coin back at the start point and
 * queues two pairs of tweens on it, first out to a random spot and then on to the target, plus a
 * delayed call that switches it off. The tweens are keyed by the coin's transform, which lets a
 * new burst or OnDisable stop them.
 */
#include "ui/CoinsEffect.h"

#include <algorithm>

#include "core/TimerBehaviour.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundEffectPlayer.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CoinsEffect::Reflect(TypeBuilder<CoinsEffect>& t) {
    t.PELLMOOR_FIELD(coinTemplate)
        .PELLMOOR_FIELD(start)
        .PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(coinsCount)
        .PELLMOOR_FIELD(dispersionRadius)
        .PELLMOOR_FIELD(dispersionEase)
        .PELLMOOR_FIELD(dispersionTime)
        .PELLMOOR_FIELD(moveToTargetEase)
        .PELLMOOR_FIELD(moveToTargetTime)
        .PELLMOOR_FIELD(coinSounds)
        .Method("ShowDebugEffect", &CoinsEffect::ShowDebugEffect);
}

void CoinsEffect::FillPool(int size) {
    // Without a template the pool stays empty, so a burst flies no coins, and the next one tries
    // to fill it and logs again.
    if (!coinTemplate) {
        Log::Error("CoinsEffect '" + gameObject()->name() + "': no coin template (coinTemplate) is set");
        return;
    }
    for (int i = 0; i < size; ++i) {
        GameObject* copy = Cloner::Instantiate(coinTemplate->gameObject(), transform());
        copy->SetActive(false);
        // A fresh copy has not been laid out yet, and its first layout pass
        // would put it back on its anchors; laid out now, the positions the
        // burst sets are kept.
        if (RectTransform* rect = AsRect(copy->transform())) rect->SyncLayout();
        _coins.emplace_back(copy->transform());
    }
}

void CoinsEffect::ShowEffect(Transform* s, Transform* t, int count) {
    if (!s || !t) return;
    // The pool's size is settled here. With coinsCount 10, a first burst of 3 makes 3 coins and a
    // later one of 50 still flies those 3; a first count of 0 makes 10.
    if (_coins.empty()) FillPool(count > 0 ? std::min(count, coinsCount) : coinsCount);
    const Vector3 to = t->position();
    const Vector3 from = s->position();
    // Positions below are in world space, so the radius is scaled to match: 1.0 under a scale of 2
    // spreads up to 2 world units.
    const float radius = dispersionRadius * transform()->lossyScale().x;
    for (const Ref<Transform>& coinRef : _coins) {
        Transform* coin = coinRef.get();
        if (!coin) continue;
        // A coin still flying from the last burst starts over: its old
        // tweens would otherwise keep pulling it toward the old target.
        Tweens::Kill(coin);
        coin->gameObject()->SetActive(true);
        coin->SetLocalScale(Vector3::zero());
        coin->SetPosition(from);
        Tweens::Scale(coin, Vector3::one() * 1.1f, dispersionTime).SetEase(dispersionEase);
        Tweens::Move(coin, from + Random::insideUnitSphere() * radius, dispersionTime).SetEase(dispersionEase);
        // The delay is at least dispersionTime, so the outward tweens finish before the second
        // pair starts. With the default times a coin leaves after 0.5 to 1.0 s and is put away
        // after 1.4 to 1.9 s.
        const float d = dispersionTime + Random::Range(0.0f, dispersionTime);
        Tweens::Move(coin, to, moveToTargetTime).SetDelay(d).SetEase(moveToTargetEase);
        Tweens::Scale(coin, Vector3::one(), moveToTargetTime).SetDelay(d).SetEase(Ease::InBack);
        Ref<GameObject> coinObject(coin->gameObject());
        // This runs later, when the coin may be gone, so it holds a Ref and tests it first.
        auto putAway = [coinObject] {
            if (coinObject) coinObject->SetActive(false);
        };
        if (auto* timer = coin->GetComponent<TimerBehaviour>())
            timer->StartTimer(d + moveToTargetTime - kHideBeforeLanding, putAway);
        else
            Tweens::DelayedCall(d + moveToTargetTime - kHideBeforeLanding, putAway).SetTarget(coin);
    }
    for (const Ref<SoundEffectPlayer>& sound : coinSounds)
        if (sound) sound->PlaySound();
}

void CoinsEffect::ShowDebugEffect() { ShowEffect(start.get(), target.get(), 0); }

int CoinsEffect::ActiveCoins() const {
    return static_cast<int>(std::count_if(_coins.begin(), _coins.end(), [](const Ref<Transform>& c) {
        return c && c->gameObject()->activeSelf();
    }));
}

// OnDisable stops the tweens but leaves coins active where they were, so they are hidden before
// the effect shows again.
void CoinsEffect::OnEnable() {
    for (const Ref<Transform>& coin : _coins)
        if (coin) coin->gameObject()->SetActive(false);
}

void CoinsEffect::OnDisable() {
    for (const Ref<Transform>& coin : _coins)
        if (coin) Tweens::Kill(coin.get());
}

}  // namespace Pellmoor::Splashfin
