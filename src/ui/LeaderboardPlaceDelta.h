#pragma once
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// How many leaderboard places a win is worth. The gain grows with the
// match's coin reward (one place per 10 coins, up to maxReward) plus a small
// random term, and never lifts the player above place 1.
class LeaderboardPlaceDelta : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(LeaderboardPlaceDelta, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<LeaderboardPlaceDelta>& t);

    // The place of a fresh profile.
    int defaultPlace = 10000;
    // Rewards above this count as this much.
    int maxReward = 500;

    int GetDefaultPlace() const { return defaultPlace; }
    // Places gained (negative: lost) by a win from `oldPlace` with
    // `levelReward` coins: a random -2..1 plus min(maxReward, reward) / 10,
    // cut so that oldPlace - delta is at least 1.
    int GetPlaceDelta(int oldPlace, int levelReward) const;
    // The same with the random term given (-2..1), for callers that draw it.
    int GetPlaceDelta(int oldPlace, int levelReward, int randomTerm) const;
};

}  // namespace Pellmoor::Splashfin
