/*
 * After a match, a chain of checks on the profile, the level list and the dialog callback decides
 * whether the rating prompt appears. Both rating buttons lead to GoAndRateUs, which looks the
 * address up as a localized text, so it can differ by language.
 */
#include "progress/RateUsManager.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/device/UrlOpener.h"
#include "progress/PlayerData.h"
#include "services/LocalizationManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RateUsManager::Reflect(TypeBuilder<RateUsManager>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(levelsToShow)
        .PELLMOOR_FIELD(debugShowAlways)
        .Method("RateUsFromSettings", &RateUsManager::RateUsFromSettings)
        .Method("RateUsFromPopup", &RateUsManager::RateUsFromPopup)
        .Method("OnRateUsUIShow", &RateUsManager::OnRateUsUIShow)
        .Method("OnLikeGameClick", &RateUsManager::OnLikeGameClick)
        .Method("OnDislikeGameClick", &RateUsManager::OnDislikeGameClick)
        .Method("SendFeedback", &RateUsManager::SendFeedback);
}

bool RateUsManager::OnLevelComplete() {
    if (!debugShowAlways) {
        if (!playerData || playerData->AppRated) return false;
        const int level = playerData->CurrentLevel;
        // The level must match exactly: with 5 and 10 listed, a match that ends at 6 offers
        // nothing.
        if (std::find(levelsToShow.begin(), levelsToShow.end(), level) == levelsToShow.end()) return false;
        if (!ShowRateUsDialog) return false;
        playerData->SetAppRated();
    }
    // The debug path skips the block above, so it needs its own check: calling an empty
    // std::function throws.
    if (!ShowRateUsDialog) return false;
    ShowRateUsDialog();
    return true;
}

bool RateUsManager::GoAndRateUs() { return UrlOpener::Open(LocalizationManager::GetText(GAME_URL_KEY)); }

}  // namespace Pellmoor::Splashfin
