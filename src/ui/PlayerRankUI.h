#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class PlayerRanking;

// A rank badge: a copy of the rank's icon template placed under rankParent.
class PlayerRankUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(PlayerRankUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PlayerRankUI>& t);

    Platform::Ref<Platform::Transform> rankParent;
    Platform::Ref<PlayerRanking> playerRanking;

    // Nothing when `rank` is already shown; otherwise the old badge goes and
    // the icon of the rank is placed under rankParent (local zero position,
    // unit scale, no rotation). A rank without an icon shows none.
    void SetRank(int rank);
    int GetShownRank() const { return _oldRank; }

    // The icon template of a rank id (clamped to the ladder), or null.
    static Platform::GameObject* GetRankIcon(const PlayerRanking* ranking, int rank);

private:
    int _oldRank = -1;
};

}  // namespace Pellmoor::Splashfin
