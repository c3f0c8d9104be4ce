/*
 * Feeds the engine's frame hook into FrameStep, which does nothing unless overridden.
 */
#include "world/FrameStepBehaviour.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

void FrameStepBehaviour::Update() { FrameStep(Platform::Time::deltaTime()); }

}  // namespace Pellmoor::Splashfin
