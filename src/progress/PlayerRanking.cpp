/*
 * Places experience on the ladder by subtracting rank widths in order until the rest fits inside a
 * rank, and also looks ranks up by id.
 */
#include "progress/PlayerRanking.h"

#include <algorithm>

#include "match/TemplatesList.h"
#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
const PlayerRanking::Rank& NoRank() {
    static const PlayerRanking::Rank rank;
    return rank;
}
}  // namespace

void PlayerRanking::Rank::Reflect(TypeBuilder<Rank>& t) {
    t.PELLMOOR_FIELD(name)
        .PELLMOOR_FIELD(textKey)
        .PELLMOOR_FIELD(exp)
        .PELLMOOR_FIELD(enterExp)
        .PELLMOOR_FIELD(iconId)
        .PELLMOOR_FIELD(winExp);
}

void PlayerRanking::Reflect(TypeBuilder<PlayerRanking>& t) {
    t.PELLMOOR_FIELD(sourceFile)
        .PELLMOOR_FIELD(ranks)
        .PELLMOOR_FIELD(iconsList);
}

const PlayerRanking::Rank& PlayerRanking::GetRankByExp(int exp, int& expRemainder, int& rankId) const {
    expRemainder = exp;
    if (ranks.empty()) {
        rankId = 0;
        return NoRank();
    }
    // Stands only if the loop runs off the top of the ladder.
    rankId = GetMaxRank();
    for (size_t i = 0; i < ranks.size(); ++i) {
        // With widths 100 and 200, 150 experience ends in rank 1 with remainder 50, and exactly
        // 100 enters rank 1 with remainder 0.
        if (expRemainder < ranks[i].exp) {
            rankId = static_cast<int>(i);
            return ranks[i];
        }
        expRemainder -= ranks[i].exp;
    }
    expRemainder = 0;
    return ranks.back();
}

const PlayerRanking::Rank& PlayerRanking::GetRankById(int id) const {
    // GetMaxRank() is -1 for an empty ladder, which would give the clamp an invalid range.
    if (ranks.empty()) return NoRank();
    return ranks[static_cast<size_t>(std::clamp(id, 0, GetMaxRank()))];
}

}  // namespace Pellmoor::Splashfin
