/*
 * Swaps the badge under rankParent when the rank id changes, with _oldRank remembering the last id
 * asked for.
 */
#include "ui/PlayerRankUI.h"

#include "core/ComponentUtils.h"
#include "match/TemplatesList.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progress/PlayerRanking.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerRankUI::Reflect(TypeBuilder<PlayerRankUI>& t) {
    t.PELLMOOR_FIELD(rankParent)
        .PELLMOOR_FIELD(playerRanking)
        .Method("SetRank", &PlayerRankUI::SetRank);
}

GameObject* PlayerRankUI::GetRankIcon(const PlayerRanking* ranking, int rank) {
    if (!ranking || ranking->ranks.empty() || !ranking->iconsList) return nullptr;
    return ranking->iconsList->GetTemplateWithId(ranking->GetRankById(rank).iconId);
}

void PlayerRankUI::SetRank(int rank) {
    if (rank == _oldRank) return;
    // Recorded before the checks below, so an id that finds no parent or icon is not tried again
    // until another id comes.
    _oldRank = rank;
    if (!rankParent) return;
    // Clears every child of rankParent, so that object must hold nothing but the badge.
    ComponentUtils::DestroyChildren(rankParent.get());
    GameObject* icon = GetRankIcon(playerRanking.get(), rank);
    if (!icon) return;
    GameObject* copy = Instantiate(icon, rankParent.get());
    if (!copy) return;
    Transform* t = copy->transform();
    // Places the copy at the parent's origin whatever pose the template has.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(Quaternion::identity());
}

}  // namespace Pellmoor::Splashfin
