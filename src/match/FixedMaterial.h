#pragma once
#include "platform/scene/Component.h"

namespace Pellmoor::Splashfin {

// Marks a renderer that keeps its own material when its agent is coloured.
class FixedMaterial : public Platform::Component {
    PELLMOOR_OBJECT(FixedMaterial, Platform::Component)
};

}  // namespace Pellmoor::Splashfin
