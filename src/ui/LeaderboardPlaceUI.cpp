/*
 * Fills one leaderboard row and counts its place number to a new value. Init and the count both
 * store the number in _currentPlace and then call OnPlaceUpdate, which rewrites the label from it.
 */
#include "ui/LeaderboardPlaceUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LeaderboardPlaceUI::Reflect(TypeBuilder<LeaderboardPlaceUI>& t) {
    t.PELLMOOR_FIELD(placeLabel)
        .PELLMOOR_FIELD(nickLabel)
        .PELLMOOR_FIELD(totalOrbsLabel)
        .PELLMOOR_FIELD(playerMarks);
}

void LeaderboardPlaceUI::Init(int place, const std::string& unitName, int totalOrbs, bool isPlayer) {
    _currentPlace = place;
    _isPlayer = isPlayer;
    OnPlaceUpdate();
    if (nickLabel) nickLabel->text = RichText::Escape(unitName);
    // Other rows get an empty text, which also clears whatever the row template had there.
    if (totalOrbsLabel) totalOrbsLabel->text = isPlayer ? std::to_string(totalOrbs) : std::string();
    for (const Ref<GameObject>& mark : playerMarks)
        if (mark) mark->SetActive(isPlayer);
}

void LeaderboardPlaceUI::SetNewPlace(int delta, float duration, float delay) {
    // A count still running would write the same label, so it is stopped first; delta then applies
    // to the number reached so far.
    _placeTween.Kill();
    Ref<LeaderboardPlaceUI> self(this);
    _placeTween = Tweens::ToInt([self] { return self ? self->_currentPlace : 0; },
                                [self](int value) {
                                    // The tween can outlive the row, so both callbacks test the
                                    // Ref before touching it.
                                    if (!self) return;
                                    self->_currentPlace = value;
                                    self->OnPlaceUpdate();
                                },
                                _currentPlace + delta, duration)
                      .SetDelay(delay)
                      .SetTarget(this);
}

void LeaderboardPlaceUI::OnPlaceUpdate() {
    if (placeLabel) placeLabel->text = LocalizationManager::FormatText("dm_place", {_currentPlace});
}

void LeaderboardPlaceUI::OnDisable() { _placeTween.Kill(); }

}  // namespace Pellmoor::Splashfin
