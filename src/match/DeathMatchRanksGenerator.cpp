/*
 * Works out the player's rank from its experience, then walks the registry and sets a rank on each
 * agent, with GenerateRank drawing around the player's. The agents must already be in the
 * registry, and _playerRank must be set before the first draw.
 */
#include "match/DeathMatchRanksGenerator.h"

#include <algorithm>

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/PlayerData.h"
#include "progress/PlayerRanking.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchRanksGenerator::Reflect(TypeBuilder<DeathMatchRanksGenerator>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(rankRadius)
        .PELLMOOR_FIELD(dmController)
        .PELLMOOR_FIELD(playerRanking)
        .Method("GenerateRanksForBots", &DeathMatchRanksGenerator::GenerateRanksForBots);
}

int DeathMatchRanksGenerator::GenerateRank() const {
    const int maxRank = playerRanking ? playerRanking->GetMaxRank() : 0;
    const int rank = Random::Range(_playerRank - rankRadius, _playerRank + rankRadius);
    // With player rank 2 and radius 4 the draw runs from -2 to 5, and the negative ones become 0.
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow.
    return std::clamp(rank, 0, std::max(maxRank, 0));
}

void DeathMatchRanksGenerator::GenerateRanksForBots() {
    if (!dmController) {
        Log::Error("DeathMatchRanksGenerator '" + name() + "': no registry (dmController) is set");
        return;
    }
    _playerRank = 0;
    if (playerRanking && playerData) {
        int remainder = 0;
        playerRanking->GetRankByExp(playerData->CurrentEXP, remainder, _playerRank);
    }
    for (const auto& [id, agent] : dmController->GetAgents()) {
        if (!agent) continue;
        agent->SetRank(id == 0 ? _playerRank : GenerateRank());
    }
}

}  // namespace Pellmoor::Splashfin
