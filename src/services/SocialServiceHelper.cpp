/*
 * Drives SocialPlatform from two points: the component's start initialises it and reports the
 * activation, and a static call at a level's end reports the tutorial.
 */
#include "services/SocialServiceHelper.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "services/SocialPlatform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SocialServiceHelper::Reflect(TypeBuilder<SocialServiceHelper>&) {}

void SocialServiceHelper::Start() {
    // Init calls back even when already initialised, so without this return each later start would
    // count another activation.
    if (SocialPlatform::IsInitialized()) return;
    SocialPlatform::Init([] {
        if (SocialPlatform::IsInitialized()) {
            SocialPlatform::ActivateApp();
            Log::Info("SocialServiceHelper: the social platform is ready");
        } else {
            Log::Info("SocialServiceHelper: the social platform failed to initialise");
        }
    });
}

void SocialServiceHelper::OnLevelComplete(int level) {
    // Nothing is remembered here, so ending level 1 again sends the event again.
    if (level != 1) return;
    SocialPlatform::LogTutorialCompletion();
    Log::Info("SocialServiceHelper: tutorial completed");
}

}  // namespace Pellmoor::Splashfin
