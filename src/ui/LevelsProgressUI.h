#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class GameBalance;
class PlayerData;

// The lobby's level strip: the level number, one icon per level of the
// current world (done, current, to come) and the pictures of the current
// and the next world at the two ends of the strip.
class LevelsProgressUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(LevelsProgressUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<LevelsProgressUI>& t);

    Platform::Ref<Platform::GameObject> currentPoolObject;
    Platform::Ref<Platform::GameObject> nextPoolObject;
    Platform::Ref<Platform::Image> currentPoolIcon;  // may be empty
    Platform::Ref<Platform::Image> nextPoolIcon;     // may be empty
    // Holds the LevelIcons, one per level of a world.
    Platform::Ref<Platform::GridLayoutGroup> grid;
    Platform::Ref<Platform::Text> levelLabel;
    float currentPoolWidth = 100.0f;  // canvas units
    float nextPoolWidth = 100.0f;     // canvas units
    Platform::Ref<GameBalance> gameBalance;
    Platform::Ref<PlayerData> playerData;

    // Fills the strip for the player's level number (run when the lobby is
    // initialised). Without a balance or a profile it logs and leaves the
    // strip as authored.
    void Init();
};

}  // namespace Pellmoor::Splashfin
