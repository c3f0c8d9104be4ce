/*
 * Looks up bot settings for the player's current level. Both getters follow the same path: reject
 * an empty array, turn the profile's CurrentWin into an element index, then clamp that index to
 * the array. The profile is read on each call, so progress takes effect at the next query.
 */
#include "match/BotsDifficulty.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void BotsDifficulty::Reflect(TypeBuilder<BotsDifficulty>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(botsActivationTimeByPlayerWins)
        .PELLMOOR_FIELD(botsUseBoostersOnStart);
}

// The length must be at least 1: with 0, an index of 0 would come back as -1. Both getters return
// early on an empty array for this reason.
int BotsDifficulty::GetClampedIndex(int index, int length) {
    if (index < 0) return 0;
    return index < length ? index : length - 1;
}

int BotsDifficulty::LevelElementIndex() const {
    if (!playerData) {
        Log::Error("BotsDifficulty '" + name() + "': no profile (playerData); level 1 is used");
        return 0;
    }
    // CurrentWin 5 gives index 4, which a three-element array then clamps to 2.
    return std::max(playerData->CurrentWin, 1) - 1;
}

float BotsDifficulty::GetBotsActivationTime() const {
    const int length = static_cast<int>(botsActivationTimeByPlayerWins.size());
    if (length == 0) {
        Log::Error("BotsDifficulty '" + name() + "': botsActivationTimeByPlayerWins is empty; bots start at once");
        return 0.0f;
    }
    return botsActivationTimeByPlayerWins[static_cast<size_t>(GetClampedIndex(LevelElementIndex(), length))];
}

bool BotsDifficulty::GetUseBotsBoostersOnStart() const {
    const int length = static_cast<int>(botsUseBoostersOnStart.size());
    if (length == 0) {
        Log::Error("BotsDifficulty '" + name() + "': botsUseBoostersOnStart is empty; bots get no start boosters");
        return false;
    }
    return botsUseBoostersOnStart[static_cast<size_t>(GetClampedIndex(LevelElementIndex(), length))] != 0;
}

}  // namespace Pellmoor::Splashfin
