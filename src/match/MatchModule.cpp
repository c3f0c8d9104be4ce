#include "match/MatchModule.h"

#include "match/AreaSpawner.h"
#include "match/DMToy.h"
#include "match/DeathMatchRanksGenerator.h"
#include "match/DeathMatchTimer.h"
#include "match/EventByTime.h"
#include "match/FinisherFightingScene.h"
#include "match/GameLevelMono.h"
#include "match/GridSpawner.h"
#include "match/InputControls.h"
#include "match/InputReset.h"
#include "match/JoystickGameStarter.h"
#include "match/JoystickHandler.h"
#include "match/PickableItem.h"
#include "match/PowerupSpawnerSettings.h"
#include "match/PowerupsSettings.h"
#include "match/PowerupsSpawner.h"
#include "match/SessionTimer.h"
#include "match/SurfaceSlider.h"
#include "progress/PlayerLevelups.h"
#include "progress/PlayerRanking.h"
#include "ui/DeathMatchUI.h"
#include "ui/GameMessagesManager.h"
#include "ui/LobbyUI.h"
#include "ui/ModalScreensController.h"
#include "ui/SingleScreen.h"
#include "world/CameraFollowSetter.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/LevelColorSet.h"
#include "world/LevelEnvironment.h"
#include "world/SceneCameraObserver.h"
#include "world/SceneLight.h"
#include "world/SmoothFollow.h"
#include "bots/ActionDMFindEnemy.h"
#include "bots/ActionDMFindToy.h"
#include "bots/ActionDMWander.h"
#include "bots/DMBotBrain.h"
#include "match/BotsDifficulty.h"
#include "match/CoinsController.h"
#include "match/DMGameController.h"
#include "match/DMScaleByPower.h"
#include "match/DMSkinsController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentAnimator.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchAgentPowerData.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/FixedMaterial.h"
#include "match/GameBalance.h"
#include "match/HumanAnimator.h"
#include "match/MoveableBody.h"
#include "match/NicksCollection.h"
#include "match/PowerupsController.h"
#include "match/TemplatesList.h"
#include "match/ToysController.h"
#include "match/UnitMagnetController.h"
#include "platform/assets/TypeInfo.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"
#include "ui/DeathMatchUIController.h"
#include "world/FxManager.h"
#include "world/FxManagerSettings.h"
#include "world/UnitDeathEffect.h"
#include "world/UnitWinEffect.h"
#include "world/VornholtGrowBone.h"
#include "match/Coin.h"
#include "match/CoinsControllerMono.h"
#include "match/MathPowerup.h"
#include "match/SimpleMagnet.h"
#include "progress/TimeManager.h"
#include "bots/BotsModule.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

void MatchModule::Register() {
    // The match.
    TypeOf<DeathMatchController>();
    TypeOf<DeathMatchAgent>();
    TypeOf<DeathMatchAgentMaterial>();
    TypeOf<DeathMatchAgentAnimator>();
    TypeOf<FixedMaterial>();
    TypeOf<DeathMatchAgentPower>();
    TypeOf<DeathMatchAgentPowerData>();
    TypeOf<DMScaleByPower>();
    TypeOf<DeathMatchGameStatistics>();
    TypeOf<NicksCollection>();
    TypeOf<GameBalance>();
    TypeOf<BotsDifficulty>();
    TypeOf<TemplatesList>();
    TypeOf<DeathMatchUnitsSpawner>();
    TypeOf<DMSkinsController>();
    TypeOf<DMGameController>();
    TypeOf<ToysController>();
    TypeOf<CoinsController>();
    TypeOf<PowerupsController>();
    TypeOf<UnitMagnetController>();
    TypeOf<MoveableBody>();
    TypeOf<HumanAnimator>();
    TypeOf<InputControls>();
    TypeOf<JoystickHandler>();
    TypeOf<SurfaceSlider>();
    TypeOf<JoystickGameStarter>();
    TypeOf<InputReset>();
    TypeOf<SessionTimer>();
    TypeOf<DMToy>();
    TypeOf<PickableItem>();
    TypeOf<GridSpawner>();
    TypeOf<AreaSpawner>();
    TypeOf<GameLevelMono>();
    TypeOf<PowerupsSettings>();
    TypeOf<PowerupSpawnerSettings>();
    TypeOf<PowerupsSpawner>();
    TypeOf<EventByTime>();
    TypeOf<DeathMatchTimer>();
    TypeOf<DeathMatchRanksGenerator>();
    TypeOf<FinisherFightingScene>();
    // What the match builds on in the other folders, until those folders
    // register their own types.
    TypeOf<DMBotBrain>();
    TypeOf<ActionDMFindToy>();
    TypeOf<ActionDMFindEnemy>();
    TypeOf<ActionDMWander>();
    TypeOf<PlayerData>();
    TypeOf<PlayerLevelups>();
    TypeOf<PlayerRanking>();
    TypeOf<UnitMaterialData>();
    TypeOf<MaterialsCollection>();
    TypeOf<SkinsCollection>();
    TypeOf<UnitSkinBehaviour>();
    TypeOf<DeathMatchUIController>();
    TypeOf<SingleScreen>();
    TypeOf<LobbyUI>();
    TypeOf<DeathMatchUI>();
    TypeOf<GameMessagesManager>();
    TypeOf<ModalScreensController>();
    TypeOf<FxManager>();
    TypeOf<FxManagerSettings>();
    TypeOf<UnitDeathEffect>();
    TypeOf<UnitWinEffect>();
    TypeOf<VornholtGrowBone>();
    TypeOf<LevelEnvironment>();
    TypeOf<LevelColorSet>();
    TypeOf<SmoothFollow>();
    TypeOf<CameraSmoothFollowDMPower>();
    TypeOf<CameraFollowSetter>();
    TypeOf<SceneCameraObserver>();
    TypeOf<SceneLight>();
    TypeOf<Coin>();
    TypeOf<CoinsControllerMono>();
    TypeOf<MathPowerup>();
    TypeOf<SimpleMagnet>();
    TypeOf<TimeManager>();
    BotsModule::Register();
}

}  // namespace Pellmoor::Splashfin
