#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class PlayerData;

// Two per-level bot settings, indexed by the player's level number (level 1
// is element 0); levels beyond an array use its last element.
class BotsDifficulty : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(BotsDifficulty, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<BotsDifficulty>& t);

    Platform::Ref<PlayerData> playerData;
    // Seconds before the bots' brains start, by level.
    std::vector<float> botsActivationTimeByPlayerWins;
    // Whether the bots get the start boosters too, by level (1 yes, 0 no).
    std::vector<int> botsUseBoostersOnStart;

    // An empty array is logged and gives 0 seconds / no boosters.
    float GetBotsActivationTime() const;
    bool GetUseBotsBoostersOnStart() const;
    // `index` below `length`, else `length − 1` (and 0 for a negative index).
    static int GetClampedIndex(int index, int length);

private:
    // The level number's element index: CurrentWin − 1, with a level of 0 or
    // less (or no profile) read as level 1.
    int LevelElementIndex() const;
};

}  // namespace Pellmoor::Splashfin
