#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The level table: the player's level number (1, 2, 3 …) picks the arena
// template, the number of agents and whether power-ups are laid out. Levels
// are grouped in worlds with ascending, gapless ranges starting at level 1;
// past the last level the table loops over its tail, from the world at
// `cycledWorldIndex` on, so it never runs out.
class GameBalance : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(GameBalance, Platform::ScriptableObject)
public:
    struct LevelBalance {
        Platform::Ref<Platform::GameObject> levelTemplate;
        int playersCount = 5;  // agents in the match, the player included
        bool randomPowerups = false;
        // Coins paid per point of the player's final power. Every toy is
        // dealt to one duck, so a duck's share shrinks as a level brings
        // more ducks; this keeps what a match pays from falling with it.
        float coinsPerPower = 1.0f;
        PELLMOOR_RECORD(LevelBalance)
        static void Reflect(Platform::TypeBuilder<LevelBalance>& t);
    };

    struct WorldBalance {
        int firstLevelIndex = 0;
        int lastLevelIndex = 0;  // inclusive
        std::vector<LevelBalance> levels;  // one per level of the range, in order
        PELLMOOR_RECORD(WorldBalance)
        static void Reflect(Platform::TypeBuilder<WorldBalance>& t);
    };

    static void Reflect(Platform::TypeBuilder<GameBalance>& t);

    std::string sourceFile;  // the table's authoring source; not read at run time
    std::vector<WorldBalance> worlds;
    int cycledWorldIndex = 0;
    int debugTestLevel = 146;  // editor aid, not read at run time

    // Checks the table's shape and logs every problem (see ValidateTable).
    void OnLoaded() override;
    // Problems of the table's shape, one line each; empty when it is sound:
    // at least one world, ranges ascending without gaps from level 1, one
    // level entry per level of a range, at least one agent per level, and a
    // cycled world that exists, and a positive coins-per-power factor.
    std::vector<std::string> ValidateTable() const;

    // The level number of the table that `levelIndex` plays: itself up to
    // the last level, then looping over the cycled worlds. A level number
    // of 0 or less is read as 1.
    int GetCycledLevelIndex(int levelIndex) const;
    // The level of the cycled index, or null when no world covers it.
    const LevelBalance* GetLevelByIndex(int levelIndex) const;
    const WorldBalance* GetWorldByLevelIndex(int levelIndex) const;
    void DebugPrintLevelIndex(int levelIndex) const;
    int GetNextWorldId(int currentWorldId) const;
    // The coins a match on `levelIndex` pays for a final power of `power`:
    // the power times the level's coinsPerPower, rounded to the nearest
    // coin, never below 0. A level no world covers, or a factor that is not
    // a positive number, pays one coin per power point.
    int GetCoinsReward(int levelIndex, int power) const;

private:
    const WorldBalance* FindWorld(int cycledIndex) const;
    // cycledWorldIndex when it names a world, else 0.
    int SafeCycledWorldIndex() const;
};

}  // namespace Pellmoor::Splashfin
