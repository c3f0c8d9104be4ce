/*
 * Asks for the type information of fifteen profile, upgrade, skin, task and rating types in one
 * call, which makes them known by name. Content that names one of these types therefore has to be
 * loaded after Register has run.
 */
#include "progress/ProgressModule.h"

#include "platform/core/TypeInfo.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/PlayerLevelups.h"
#include "progress/PlayerOfflineCoins.h"
#include "progress/PlayerRanking.h"
#include "progress/RateUsManager.h"
#include "progress/TaskManager.h"
#include "progress/SkinsCollection.h"
#include "progress/TimeManager.h"
#include "progress/UnitLevelups.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"
#include "progress/UnitSkinBody.h"
#include "progress/PlayerSkinController.h"
#include "progress/NewSkinsProgress.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

// A new type that content refers to by name needs its own line here and its header above, since
// the list is written out by hand.
void ProgressModule::Register() {
    TypeOf<PlayerData>();
    TypeOf<PlayerLevelups>();
    TypeOf<UnitLevelups>();
    TypeOf<PlayerOfflineCoins>();
    TypeOf<PlayerRanking>();
    TypeOf<UnitMaterialData>();
    TypeOf<MaterialsCollection>();
    TypeOf<SkinsCollection>();
    TypeOf<UnitSkinBehaviour>();
    TypeOf<UnitSkinBody>();
    TypeOf<PlayerSkinController>();
    TypeOf<NewSkinsProgress>();
    TypeOf<TimeManager>();
    TypeOf<TaskSystem::TaskManager>();
    TypeOf<RateUsManager>();
}

}  // namespace Pellmoor::Splashfin
