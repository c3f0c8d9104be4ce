/*
 * Walks through the match's classes and requests the type information of each by calling TypeOf
 * once per class. The return values are dropped, so the calls count only for their effect on the
 * type system. A class such as MathPowerup describes its fields in its own static Reflect, and
 * nothing about fields is repeated here. Register takes no input and keeps no state, so the list
 * is the whole of its behaviour.
 */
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
#include "platform/core/TypeInfo.h"
#include "match/Coin.h"
#include "match/CoinsControllerMono.h"
#include "match/MathPowerup.h"
#include "match/SimpleMagnet.h"
#include "match/CoinAnimator.h"
#include "match/CoinAnimatorSettings.h"
#include "match/DeathMatchFan.h"
#include "match/DeathMatchWinnerCrown.h"
#include "match/DestroyablePowerup.h"
#include "match/FractureObject.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

// A new component or asset class that content must name needs its header included above and a line
// here. Records nested in a class, such as PowerupsController::PowerupEffect, have no line of
// their own, and neither has MatchSetupReport, which cannot be constructed.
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
    // PowerupsController holds a reference to PowerupsSettings, which comes further down, so the
    // order here does not follow which class refers to which.
    TypeOf<PowerupsController>();
    TypeOf<UnitMagnetController>();
    TypeOf<MoveableBody>();
    TypeOf<HumanAnimator>();
    // JoystickHandler writes the axes into InputControls and MoveableBody reads them from there,
    // so steering an agent by joystick involves all three types.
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
    // This class refers to itself: its collections field holds further PowerupSpawnerSettings.
    TypeOf<PowerupSpawnerSettings>();
    TypeOf<PowerupsSpawner>();
    TypeOf<EventByTime>();
    TypeOf<DeathMatchTimer>();
    TypeOf<DeathMatchRanksGenerator>();
    TypeOf<FinisherFightingScene>();
    TypeOf<Coin>();
    TypeOf<CoinsControllerMono>();
    TypeOf<MathPowerup>();
    TypeOf<SimpleMagnet>();
    TypeOf<CoinAnimatorSettings>();
    TypeOf<CoinAnimator>();
    TypeOf<FractureObject>();
    TypeOf<DestroyablePowerup>();
    TypeOf<DeathMatchWinnerCrown>();
    TypeOf<DeathMatchFan>();
}

}  // namespace Pellmoor::Splashfin
