#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class PlayerData;
class UnitSkinBehaviour;

// The models that show the player's own duck outside the match set-up (a
// preview, the new-skin reward): they follow the profile's current skin.
// The instances are checked handles, so models of an unloaded scene are
// skipped rather than reached.
class PlayerSkinController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PlayerSkinController, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<PlayerSkinController>& t);

    Platform::Ref<PlayerData> playerData;
    std::vector<Platform::Ref<UnitSkinBehaviour>> playerInstances;

    // Adds `inst` once and dresses it in the current skin.
    void RegisterPlayerInstance(UnitSkinBehaviour* inst);
    // Dresses every registered instance that still exists.
    void ApplyCurrentSkin();
    void Clear() { playerInstances.clear(); }
};

}  // namespace Pellmoor::Splashfin
