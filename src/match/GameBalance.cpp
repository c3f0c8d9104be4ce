/*
 * Maps a level number without upper limit onto a finite table and works out the coins a match
 * pays. A lookup folds the number into the table's range, finds the world whose range holds it and
 * indexes that world's levels by offset. Validation only reports: a malformed table stays in use,
 * so the lookups carry their own fallbacks and can return null.
 */
#include "match/GameBalance.h"

#include <cmath>
#include <limits>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

namespace {
// A factor of 0 or less would pay nothing for a match, and one past 100
// is a slip of the table (no level pays a hundred coins per toy).
bool ValidCoinsFactor(float f) { return std::isfinite(f) && f > 0.0f && f <= 100.0f; }
}  // namespace

using namespace Platform;

void GameBalance::LevelBalance::Reflect(TypeBuilder<LevelBalance>& t) {
    t.PELLMOOR_FIELD(levelTemplate)
        .PELLMOOR_FIELD(playersCount)
        .PELLMOOR_FIELD(randomPowerups)
        .PELLMOOR_FIELD(coinsPerPower);
}

void GameBalance::WorldBalance::Reflect(TypeBuilder<WorldBalance>& t) {
    t.PELLMOOR_FIELD(firstLevelIndex)
        .PELLMOOR_FIELD(lastLevelIndex)
        .PELLMOOR_FIELD(levels);
}

void GameBalance::Reflect(TypeBuilder<GameBalance>& t) {
    t.PELLMOOR_FIELD(sourceFile)
        .PELLMOOR_FIELD(worlds)
        .PELLMOOR_FIELD(cycledWorldIndex)
        .PELLMOOR_FIELD(debugTestLevel);
}

void GameBalance::OnLoaded() {
    for (const std::string& problem : ValidateTable()) Log::Error("GameBalance '" + name() + "': " + problem);
}

std::vector<std::string> GameBalance::ValidateTable() const {
    std::vector<std::string> problems;
    if (worlds.empty()) {
        problems.push_back("the table has no worlds");
        return problems;
    }
    // Held wider than int so that adding 1 to the largest possible lastLevelIndex cannot overflow.
    long long expectedFirst = 1;
    for (size_t i = 0; i < worlds.size(); ++i) {
        const WorldBalance& w = worlds[i];
        const std::string where = "worlds[" + std::to_string(i) + "]";
        // With worlds 1 to 10 and 12 to 20, the second is reported as starting at 12, expected 11.
        if (w.firstLevelIndex != expectedFirst)
            problems.push_back(where + " starts at level " + std::to_string(w.firstLevelIndex) + ", expected " +
                               std::to_string(expectedFirst));
        if (w.lastLevelIndex < w.firstLevelIndex) {
            problems.push_back(where + " ends (" + std::to_string(w.lastLevelIndex) + ") before it starts (" +
                               std::to_string(w.firstLevelIndex) + ")");
        } else {
            // Both ends belong to the range, hence the + 1: levels 11 to 20 need 10 entries.
            const long long count = static_cast<long long>(w.lastLevelIndex) - w.firstLevelIndex + 1;
            if (static_cast<long long>(w.levels.size()) != count)
                problems.push_back(where + " covers " + std::to_string(count) + " levels but lists " +
                                   std::to_string(w.levels.size()));
        }
        for (size_t j = 0; j < w.levels.size(); ++j) {
            if (w.levels[j].playersCount < 1)
                problems.push_back(where + ".levels[" + std::to_string(j) + "] has " +
                                   std::to_string(w.levels[j].playersCount) + " agents");
            if (!ValidCoinsFactor(w.levels[j].coinsPerPower))
                problems.push_back(where + ".levels[" + std::to_string(j) + "] pays " +
                                   std::to_string(w.levels[j].coinsPerPower) +
                                   " coins per power; it pays 1");
        }
        // Continues from where this world really ends, so one misplaced range is not reported
        // again for the worlds that follow it correctly.
        expectedFirst = static_cast<long long>(w.lastLevelIndex) + 1;
    }
    if (cycledWorldIndex < 0 || cycledWorldIndex >= static_cast<int>(worlds.size()))
        problems.push_back("cycledWorldIndex " + std::to_string(cycledWorldIndex) +
                           " names no world; the loop starts at world 0");
    return problems;
}

// The fallback 0 is a valid index only when there is at least one world; GetCycledLevelIndex
// returns early on an empty table before it calls this.
int GameBalance::SafeCycledWorldIndex() const {
    return (cycledWorldIndex >= 0 && cycledWorldIndex < static_cast<int>(worlds.size())) ? cycledWorldIndex : 0;
}

int GameBalance::GetCycledLevelIndex(int levelIndex) const {
    if (levelIndex < 1) levelIndex = 1;
    if (worlds.empty()) return levelIndex;
    // The first level number past the table; numbers below it are returned unchanged.
    const long long total = static_cast<long long>(worlds.back().lastLevelIndex) + 1;
    if (levelIndex < total) return levelIndex;
    const long long first = worlds[static_cast<size_t>(SafeCycledWorldIndex())].firstLevelIndex;
    const long long cycle = total - first;
    // A malformed table (logged when it loaded) leaves nothing to loop over.
    if (cycle <= 0) return static_cast<int>(total - 1);
    // With worlds 1 to 10 and 11 to 20 and cycledWorldIndex 1, total is 21, first is 11 and cycle
    // is 10: level 21 plays 11 and level 35 plays 11 + 14 % 10 = 15. The result stays below total,
    // so it fits an int.
    return static_cast<int>(first + (levelIndex - total) % cycle);
}

const GameBalance::WorldBalance* GameBalance::FindWorld(int cycledIndex) const {
    // Both ends are inclusive, and where ranges overlap the earlier world wins.
    for (const WorldBalance& w : worlds)
        if (cycledIndex >= w.firstLevelIndex && cycledIndex <= w.lastLevelIndex) return &w;
    return nullptr;
}

const GameBalance::LevelBalance* GameBalance::GetLevelByIndex(int levelIndex) const {
    const int index = GetCycledLevelIndex(levelIndex);
    const WorldBalance* w = FindWorld(index);
    if (!w) return nullptr;
    const long long offset = static_cast<long long>(index) - w->firstLevelIndex;
    // Level 13 of a world that starts at 11 is levels[2]. The list can be shorter than the range
    // it covers, since that is only logged at load, so the offset is checked before use.
    if (offset < 0 || offset >= static_cast<long long>(w->levels.size())) return nullptr;
    return &w->levels[static_cast<size_t>(offset)];
}

const GameBalance::WorldBalance* GameBalance::GetWorldByLevelIndex(int levelIndex) const {
    return FindWorld(GetCycledLevelIndex(levelIndex));
}

void GameBalance::DebugPrintLevelIndex(int levelIndex) const {
    Log::Info(std::to_string(levelIndex) + " -> " + std::to_string(GetCycledLevelIndex(levelIndex)));
}

int GameBalance::GetNextWorldId(int /*currentWorldId*/) const { return 0; }

int GameBalance::GetCoinsReward(int levelIndex, int power) const {
    if (power <= 0) return 0;
    const LevelBalance* level = GetLevelByIndex(levelIndex);
    // The factor is tested again here because loading reports a bad one without replacing it.
    const double factor = (level && ValidCoinsFactor(level->coinsPerPower)) ? level->coinsPerPower : 1.0;
    // Halves round away from zero: power 3 at factor 1.5 gives 4.5, which pays 5.
    const double coins = std::round(static_cast<double>(power) * factor);
    // Clamped before the cast, since converting a double beyond int's range is undefined
    // behaviour.
    return coins >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(coins);
}

}  // namespace Pellmoor::Splashfin
