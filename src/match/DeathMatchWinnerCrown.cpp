/*
 * Moves one crown object to the agent that FindWinner picks from the registry, and hides it when
 * there is none. Awake must run with the crown set, since it stores the transform that FixedUpdate
 * needs.
 */
#include "match/DeathMatchWinnerCrown.h"

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchWinnerCrown::Reflect(TypeBuilder<DeathMatchWinnerCrown>& t) {
    t.PELLMOOR_FIELD(winnerCrown)
        .PELLMOOR_FIELD(offset)
        .PELLMOOR_FIELD(controller);
}

void DeathMatchWinnerCrown::Awake() {
    if (!winnerCrown) return;
    winnerCrown->SetActive(false);
    _crownTransform = Ref<Transform>(winnerCrown->transform());
}

DeathMatchAgent* DeathMatchWinnerCrown::FindWinner(const DeathMatchController& registry) {
    DeathMatchAgent* winner = nullptr;
    int best = 1;  // only powers above 1 count
    // Powers 1, 3, 3 give the crown to the second agent: 1 does not beat the starting best, and
    // the last 3 only equals it.
    for (const auto& [id, agent] : registry.GetAgents()) {
        if (!agent) continue;
        const int power = agent->GetPower();
        if (power > best) {  // strictly more: the earlier one keeps it on a tie
            best = power;
            winner = agent.get();
        }
    }
    return winner;
}

void DeathMatchWinnerCrown::FixedUpdate() {
    if (!winnerCrown || !_crownTransform) return;
    DeathMatchAgent* winner = controller ? FindWinner(*controller) : nullptr;
    if (!winner) {
        // The state is checked first, so SetActive is called only on a change and not on every
        // physics step.
        if (winnerCrown->activeSelf()) winnerCrown->SetActive(false);
        return;
    }
    if (!winnerCrown->activeSelf()) winnerCrown->SetActive(true);
    _crownTransform->SetPosition(winner->GetWinnerCrownPosition() + offset);
}

}  // namespace Pellmoor::Splashfin
