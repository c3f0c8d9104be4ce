#include "world/FrameStepBehaviour.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

PELLMOOR_OBJECT_IMPL(FrameStepBehaviour)

void FrameStepBehaviour::Update() { FrameStep(Platform::Time::deltaTime()); }

}  // namespace Pellmoor::Splashfin
