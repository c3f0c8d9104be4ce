#include "match/GameBalance.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void GameBalance::LevelBalance::Reflect(TypeBuilder<LevelBalance>& t) {
    t.PELLMOOR_FIELD(levelTemplate)
        .PELLMOOR_FIELD(playersCount)
        .PELLMOOR_FIELD(randomPowerups);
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
    long long expectedFirst = 1;
    for (size_t i = 0; i < worlds.size(); ++i) {
        const WorldBalance& w = worlds[i];
        const std::string where = "worlds[" + std::to_string(i) + "]";
        if (w.firstLevelIndex != expectedFirst)
            problems.push_back(where + " starts at level " + std::to_string(w.firstLevelIndex) + ", expected " +
                               std::to_string(expectedFirst));
        if (w.lastLevelIndex < w.firstLevelIndex) {
            problems.push_back(where + " ends (" + std::to_string(w.lastLevelIndex) + ") before it starts (" +
                               std::to_string(w.firstLevelIndex) + ")");
        } else {
            const long long count = static_cast<long long>(w.lastLevelIndex) - w.firstLevelIndex + 1;
            if (static_cast<long long>(w.levels.size()) != count)
                problems.push_back(where + " covers " + std::to_string(count) + " levels but lists " +
                                   std::to_string(w.levels.size()));
        }
        for (size_t j = 0; j < w.levels.size(); ++j)
            if (w.levels[j].playersCount < 1)
                problems.push_back(where + ".levels[" + std::to_string(j) + "] has " +
                                   std::to_string(w.levels[j].playersCount) + " agents");
        expectedFirst = static_cast<long long>(w.lastLevelIndex) + 1;
    }
    if (cycledWorldIndex < 0 || cycledWorldIndex >= static_cast<int>(worlds.size()))
        problems.push_back("cycledWorldIndex " + std::to_string(cycledWorldIndex) +
                           " names no world; the loop starts at world 0");
    return problems;
}

int GameBalance::SafeCycledWorldIndex() const {
    return (cycledWorldIndex >= 0 && cycledWorldIndex < static_cast<int>(worlds.size())) ? cycledWorldIndex : 0;
}

int GameBalance::GetCycledLevelIndex(int levelIndex) const {
    if (levelIndex < 1) levelIndex = 1;
    if (worlds.empty()) return levelIndex;
    const long long total = static_cast<long long>(worlds.back().lastLevelIndex) + 1;
    if (levelIndex < total) return levelIndex;
    const long long first = worlds[static_cast<size_t>(SafeCycledWorldIndex())].firstLevelIndex;
    const long long cycle = total - first;
    // A malformed table (logged when it loaded) leaves nothing to loop over.
    if (cycle <= 0) return static_cast<int>(total - 1);
    return static_cast<int>(first + (levelIndex - total) % cycle);
}

const GameBalance::WorldBalance* GameBalance::FindWorld(int cycledIndex) const {
    for (const WorldBalance& w : worlds)
        if (cycledIndex >= w.firstLevelIndex && cycledIndex <= w.lastLevelIndex) return &w;
    return nullptr;
}

const GameBalance::LevelBalance* GameBalance::GetLevelByIndex(int levelIndex) const {
    const int index = GetCycledLevelIndex(levelIndex);
    const WorldBalance* w = FindWorld(index);
    if (!w) return nullptr;
    const long long offset = static_cast<long long>(index) - w->firstLevelIndex;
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

}  // namespace Pellmoor::Splashfin
