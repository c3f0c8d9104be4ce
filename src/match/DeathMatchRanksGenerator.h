#pragma once
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class DeathMatchController;
class PlayerData;
class PlayerRanking;

// Gives the player its rank from its experience and every bot a random rank
// near it, so that the names in the arena carry plausible ranks.
class DeathMatchRanksGenerator : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DeathMatchRanksGenerator, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchRanksGenerator>& t);

    Platform::Ref<PlayerData> playerData;
    int rankRadius = 4;
    Platform::Ref<DeathMatchController> dmController;
    Platform::Ref<PlayerRanking> playerRanking;

    void GenerateRanksForBots();
    // Uniform in [rank − radius, rank + radius), clamped to the rank table.
    int GenerateRank() const;
    int GetPlayerRank() const { return _playerRank; }

private:
    int _playerRank = 0;
};

}  // namespace Pellmoor::Splashfin
