/*
 * Turns the player's experience into a rank and shows its badge, localised name and tier colour.
 * Show stores the exit action first, then asks PlayerRanking for the rank record and its id: the
 * record supplies the text key, the id selects the badge and colour.
 */
#include "ui/NewRankUI.h"

#include "core/StringUtils.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "progress/PlayerRanking.h"
#include "services/LocalizationManager.h"
#include "ui/PlayerRankUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NewRankUI::Reflect(TypeBuilder<NewRankUI>& t) {
    t.PELLMOOR_FIELD(playerRanking)
        .PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(newRankUI)
        .PELLMOOR_FIELD(rankName)
        .PELLMOOR_FIELD(titleObject)
        .PELLMOOR_FIELD(rankTextColors)
        .PELLMOOR_FIELD(debugExp)
        .Method("OnExitButtonClick", &NewRankUI::OnExitButtonClick);
}

std::string NewRankUI::GetTextForRank(const std::string& textKey) {
    // An empty key must leave here, since reading its last character would be undefined.
    if (textKey.empty()) return {};
    const char last = textKey.back();
    const int digit = (last >= '0' && last <= '9') ? last - '0' : 0;
    return LocalizationManager::FormatText(textKey.substr(0, textKey.size() - 1),
                                           {StringUtils::NumeralToRoman(digit)});
}

Color NewRankUI::GetColorForRankId(int rankId) const {
    if (rankTextColors.empty()) return Color::white();
    // Integer division groups the ranks: 7 / 5 gives tier 1. With two colours, rank 12 gives tier
    // 2, which is clamped to index 1, and a negative id uses tier 0.
    size_t tier = rankId < 0 ? 0 : static_cast<size_t>(rankId / 5);
    if (tier >= rankTextColors.size()) tier = rankTextColors.size() - 1;
    return rankTextColors[tier];
}

void NewRankUI::Show(std::function<void()> onExitAction) {
    _onExitAction = std::move(onExitAction);
    gameObject()->SetActive(true);
    if (!playerRanking) return;
    const int exp = debugExp > 0 ? debugExp : (playerData ? playerData->CurrentEXP : 0);
    int remainder = 0, rankId = 0;
    const PlayerRanking::Rank& rank = playerRanking->GetRankByExp(exp, remainder, rankId);
    if (newRankUI) newRankUI->SetRank(rankId);
    if (rankName) {
        rankName->text = GetTextForRank(rank.textKey);
        rankName->outlineColor = GetColorForRankId(rankId);
    }
}

void NewRankUI::OnExitButtonClick() {
    // The local copy keeps the action alive while it runs, even if it calls Show and replaces the
    // stored one.
    if (auto action = _onExitAction) action();
}

}  // namespace Pellmoor::Splashfin
