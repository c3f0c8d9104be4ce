#pragma once
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

// The lobby: the default screen of the main scene, shown over the arena
// before a match (the match starts when the joystick is first moved). Its
// panels come with the lobby.
class LobbyUI : public SingleScreen {
    PELLMOOR_OBJECT(LobbyUI, SingleScreen)
public:
    ScreenType GetScreenType() const override { return ScreenType::Lobby; }
};

}  // namespace Pellmoor::Splashfin
