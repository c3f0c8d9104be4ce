/*
 * Computes the change of leaderboard place from the coin reward and a small random term.
 */
#include "ui/LeaderboardPlaceDelta.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LeaderboardPlaceDelta::Reflect(TypeBuilder<LeaderboardPlaceDelta>& t) {
    t.PELLMOOR_FIELD(defaultPlace).PELLMOOR_FIELD(maxReward);
}

int LeaderboardPlaceDelta::GetPlaceDelta(int oldPlace, int levelReward) const {
    return GetPlaceDelta(oldPlace, levelReward, Random::Range(-2, 2));
}

int LeaderboardPlaceDelta::GetPlaceDelta(int oldPlace, int levelReward, int randomTerm) const {
    // Integer division truncates towards zero, as the reward rule wants.
    int delta = randomTerm + std::min(maxReward, levelReward) / 10;
    // The cut lands exactly on place 1: from place 3, 200 coins and a random 1 give 21, which
    // becomes 2.
    if (oldPlace - delta < 1) delta = oldPlace - 1;
    return delta;
}

}  // namespace Pellmoor::Splashfin
