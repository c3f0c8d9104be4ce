#include "world/WorldModule.h"

#include "platform/assets/TypeInfo.h"
#include "world/CameraFollowSetter.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/FxManager.h"
#include "world/FxManagerSettings.h"
#include "world/LevelColorSet.h"
#include "world/LevelEnvironment.h"
#include "world/SceneCameraObserver.h"
#include "world/SceneLight.h"
#include "world/SmoothFollow.h"
#include "world/UnitDeathEffect.h"
#include "world/UnitWinEffect.h"
#include "world/VornholtGrowBone.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

void WorldModule::Register() {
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
}

}  // namespace Pellmoor::Splashfin
