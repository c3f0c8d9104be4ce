#include "progress/PlayerRanking.h"

#include <algorithm>

#include "match/TemplatesList.h"
#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(PlayerRanking)

namespace {
const PlayerRanking::Rank& NoRank() {
    static const PlayerRanking::Rank rank;
    return rank;
}
}  // namespace

void PlayerRanking::Rank::Reflect(TypeBuilder<Rank>& t) {
    t.Field("name", &Rank::name)
        .Field("textKey", &Rank::textKey)
        .Field("exp", &Rank::exp)
        .Field("enterExp", &Rank::enterExp)
        .Field("iconId", &Rank::iconId)
        .Field("winExp", &Rank::winExp);
}

void PlayerRanking::Reflect(TypeBuilder<PlayerRanking>& t) {
    t.Field("sourceFile", &PlayerRanking::sourceFile)
        .Field("ranks", &PlayerRanking::ranks)
        .Field("iconsList", &PlayerRanking::iconsList);
}

const PlayerRanking::Rank& PlayerRanking::GetRankByExp(int exp, int& expRemainder, int& rankId) const {
    expRemainder = exp;
    if (ranks.empty()) {
        rankId = 0;
        return NoRank();
    }
    rankId = GetMaxRank();
    for (size_t i = 0; i < ranks.size(); ++i) {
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
    if (ranks.empty()) return NoRank();
    return ranks[static_cast<size_t>(std::clamp(id, 0, GetMaxRank()))];
}

}  // namespace Pellmoor::Splashfin
