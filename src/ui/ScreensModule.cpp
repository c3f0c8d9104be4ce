#include "ui/ScreensModule.h"

#include "platform/assets/TypeInfo.h"
#include "ui/DeathMatchUI.h"
#include "ui/DeathMatchUIController.h"
#include "ui/GameMessagesManager.h"
#include "ui/LobbyUI.h"
#include "ui/ModalScreensController.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

void ScreensModule::Register() {
    TypeOf<DeathMatchUIController>();
    TypeOf<SingleScreen>();
    TypeOf<LobbyUI>();
    TypeOf<DeathMatchUI>();
    TypeOf<GameMessagesManager>();
    TypeOf<ModalScreensController>();
}

}  // namespace Pellmoor::Splashfin
