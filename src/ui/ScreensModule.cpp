/*
 * Registers the screen and widget types by calling TypeOf once for each, so that content can refer
 * to them by name. The results are dropped, because the calls are made for their effect. What
 * content can bind on a type comes from that class's own Reflect, such as the "Show",
 * "OnRateClick" and "Close" methods of RateUsDialog. A new widget in this list needs its header
 * included above as well as a line in Register.
 */
#include "ui/ScreensModule.h"

#include "platform/core/TypeInfo.h"
#include "ui/DeathMatchUI.h"
#include "ui/DeathMatchUIController.h"
#include "ui/DeathMatchAgentUI.h"
#include "ui/DeathMatchTimerUI.h"
#include "ui/DMKillsCounterUI.h"
#include "ui/KillPopupUI.h"
#include "ui/LevelProgressUI.h"
#include "ui/UnitBoosterTimer.h"
#include "ui/UnitBoostersUI.h"
#include "ui/GameMessagesManager.h"
#include "ui/LobbyUI.h"
#include "ui/ModalScreensController.h"
#include "ui/SingleScreen.h"
#include "ui/SmoothValue.h"
#include "ui/SmoothValueLabel.h"
#include "ui/SimpleSlider.h"
#include "ui/SpriteButton.h"
#include "ui/ScaleButton.h"
#include "ui/SwitchButton.h"
#include "ui/ButtonNotificationMark.h"
#include "ui/PricedButton.h"
#include "ui/CoinsEffect.h"
#include "ui/OfflineCoinsButton.h"
#include "ui/PlayerUpgradeButton.h"
#include "ui/PlayerUprgadesUI.h"
#include "ui/UnitUpgrade3dView.h"
#include "ui/UnitUprgadeUI.h"
#include "ui/SkinButton.h"
#include "ui/UnitColorsUI.h"
#include "ui/UnitSkinsUI.h"
#include "ui/NewSkinUI.h"
#include "ui/NewSkinProgressUI.h"
#include "ui/TextParent.h"
#include "ui/UIYSorter.h"
#include "ui/LikeFXAnimator.h"
#include "ui/SceneFaderUI.h"
#include "ui/TutorialController.h"
#include "ui/DeathMatchCompletedUI.h"
#include "ui/LeaderboardAnimator.h"
#include "ui/LeaderboardPlaceDelta.h"
#include "ui/LeaderboardPlaceUI.h"
#include "ui/PlaceDeltaAnimation.h"
#include "ui/NewObstacleUI.h"
#include "ui/NewObstaclesManager.h"
#include "ui/PlayerDataUI.h"
#include "ui/LevelIcon.h"
#include "ui/LevelsProgressUI.h"
#include "ui/PlayerNameDialog.h"
#include "ui/PlayerRankUI.h"
#include "ui/PlayerExpUI.h"
#include "ui/NewRankUI.h"
#include "ui/PauseMenuUI.h"
#include "ui/SettingsUI.h"
#include "ui/SoundUI.h"
#include "ui/VolumeUI.h"
#include "ui/TapticsUI.h"
#include "ui/ColourBlindUI.h"
#include "ui/ScreenFit.h"
#include "ui/BatteryUI.h"
#include "ui/DailyTaskUI.h"
#include "ui/DailyTasksUI.h"
#include "ui/RateUsDialog.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

// Must run before content that names these types is loaded. It takes no arguments and keeps no
// state of its own.
void ScreensModule::Register() {
    TypeOf<DeathMatchUIController>();
    // A base class has its own entry beside the screens built on it; SettingsUI, for one, derives
    // from this type.
    TypeOf<SingleScreen>();
    TypeOf<LobbyUI>();
    TypeOf<DeathMatchUI>();
    TypeOf<DeathMatchAgentUI>();
    TypeOf<DeathMatchTimerUI>();
    TypeOf<DMKillsCounterUI>();
    TypeOf<KillPopupUI>();
    TypeOf<LevelProgressUI>();
    TypeOf<UnitBoosterTimer>();
    TypeOf<UnitBoostersUI>();
    TypeOf<GameMessagesManager>();
    TypeOf<ModalScreensController>();
    TypeOf<SmoothValue>();
    TypeOf<SmoothValueLabel>();
    TypeOf<SimpleSlider>();
    TypeOf<SpriteButton>();
    // Its second base, ButtonStateMachine, has no entry here: PELLMOOR_OBJECT names only Behaviour
    // as the parent of ScaleButton.
    TypeOf<ScaleButton>();
    TypeOf<SwitchButton>();
    TypeOf<ButtonNotificationMark>();
    TypeOf<PricedButton>();
    TypeOf<CoinsEffect>();
    TypeOf<OfflineCoinsButton>();
    // Holds references to a SpriteButton and a PricedButton, so content that builds one upgrade
    // button draws on all three entries.
    TypeOf<PlayerUpgradeButton>();
    // The spelling of this name is the class's own, so content has to use the same letters;
    // renaming the class means changing that content too.
    TypeOf<PlayerUprgadesUI>();
    TypeOf<UnitUprgadeUI>();
    TypeOf<UnitUpgrade3dView>();
    TypeOf<SkinButton>();
    TypeOf<UnitColorsUI>();
    TypeOf<UnitSkinsUI>();
    TypeOf<NewSkinUI>();
    TypeOf<NewSkinProgressUI>();
    TypeOf<TextParent>();
    TypeOf<UIYSorter>();
    TypeOf<LikeFXAnimator>();
    // Its Reflect exposes "Appear" and "Disappear", which lets content bind the fader's two
    // directions to events.
    TypeOf<SceneFaderUI>();
    TypeOf<TutorialController>();
    TypeOf<DeathMatchCompletedUI>();
    TypeOf<LeaderboardAnimator>();
    TypeOf<LeaderboardPlaceDelta>();
    TypeOf<LeaderboardPlaceUI>();
    TypeOf<PlaceDeltaAnimation>();
    TypeOf<NewObstacleUI>();
    TypeOf<NewObstaclesManager>();
    TypeOf<PlayerDataUI>();
    TypeOf<LevelIcon>();
    TypeOf<LevelsProgressUI>();
    TypeOf<PlayerNameDialog>();
    TypeOf<PlayerRankUI>();
    TypeOf<PlayerExpUI>();
    TypeOf<NewRankUI>();
    TypeOf<SettingsUI>();
    TypeOf<PauseMenuUI>();
    TypeOf<SoundUI>();
    TypeOf<VolumeUI>();
    TypeOf<TapticsUI>();
    TypeOf<ColourBlindUI>();
    TypeOf<ScreenFit>();
    TypeOf<BatteryUI>();
    // Daily tasks and the rate-us dialog.
    TypeOf<DailyTaskUI>();
    TypeOf<DailyTasksUI>();
    TypeOf<RateUsDialog>();
}

}  // namespace Pellmoor::Splashfin
