#pragma once
#include <cstdint>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class PlayerData;

// Coins earned while the game was closed: the hours since accrual started
// (at most maxHours) times the coins per hour of the player's offline-coins
// upgrade. Accrual starts at the first ask ever and restarts at each claim;
// closing and reopening the game does not restart it. One claim per run of
// the application: after it the reward reads 0 until the next start.
class PlayerOfflineCoins : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PlayerOfflineCoins, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<PlayerOfflineCoins>& t);

    Platform::Ref<PlayerData> playerData;
    int minReward = 10;    // a reward below this is not offered
    float maxHours = 8.0f;  // hours of absence counted at most

    // The coins waiting now (0 when none). The first ask ever (or one that
    // finds the stored start unreadable or below 1) starts accrual now.
    int GetOfflineReward();
    // The reward was taken: none again in this run, and accrual restarts now.
    void OnRewardCollected();
    // Stores now (whole seconds since 0001-01-01 UTC) and flushes the store.
    void Save();

    static bool RewardCollected() { return _rewardCollected; }
    // A new run of the application, as far as the claim is concerned (tests
    // and the automatic player, which plays many runs' worth in one).
    static void ResetRun() { _rewardCollected = false; }

private:
    static inline bool _rewardCollected = false;
};

}  // namespace Pellmoor::Splashfin
