/*
 * Registers the service components and assets by asking for the type information of each one in
 * turn.
 */
#include "services/ServicesModule.h"

#include "platform/core/TypeInfo.h"
#include "services/AdsManager.h"
#include "services/AdsManagerMono.h"
#include "services/ApplicationLoader.h"
#include "services/LocalizationExporter.h"
#include "services/LocalizationLoader.h"
#include "services/Localize.h"
#include "services/RewardedVideoButton.h"
#include "services/SceneChanger.h"
#include "services/SocialServiceHelper.h"
#include "services/SoundButton.h"
#include "services/SoundEffectPlayer.h"
#include "services/SoundManager.h"
#include "services/SoundManagerLoader.h"
#include "services/SoundManagerSettings.h"
#include "services/TargetFrameRate.h"
#include "services/VideoUIDisabler.h"

namespace Pellmoor::Splashfin {

// The results of TypeOf are dropped; the calls are made for the registration they cause. Call this
// before loading content that names one of these types, and give a new component or asset type its
// own line here. Classes with only static members, such as LocalizationManager and SocialPlatform,
// are not objects that content can hold, so they do not appear.
void ServicesModule::Register() {
    Platform::TypeOf<SceneChanger>();
    Platform::TypeOf<VideoUIDisabler>();
    Platform::TypeOf<ApplicationLoader>();
    Platform::TypeOf<LocalizationLoader>();
    Platform::TypeOf<Localize>();
    Platform::TypeOf<SocialServiceHelper>();
    Platform::TypeOf<TargetFrameRate>();
    Platform::TypeOf<AdsManager>();
    Platform::TypeOf<AdsManagerMono>();
    Platform::TypeOf<RewardedVideoButton>();
    Platform::TypeOf<LocalizationExporter>();
    Platform::TypeOf<SoundManagerSettings>();
    Platform::TypeOf<SoundManager>();
    Platform::TypeOf<SoundManagerLoader>();
    Platform::TypeOf<SoundEffectPlayer>();
    Platform::TypeOf<SoundButton>();
}

}  // namespace Pellmoor::Splashfin
