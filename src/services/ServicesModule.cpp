#include "services/ServicesModule.h"

#include "platform/assets/TypeInfo.h"
#include "services/ApplicationLoader.h"
#include "services/SceneChanger.h"

namespace Pellmoor::Splashfin {

void ServicesModule::Register() {
    Platform::TypeOf<SceneChanger>();
    Platform::TypeOf<ApplicationLoader>();
}

}  // namespace Pellmoor::Splashfin
