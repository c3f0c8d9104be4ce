#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class InputControls;

// Zeroes the shared input axes (at the end of a match).
class InputReset : public Platform::Behaviour {
    PELLMOOR_OBJECT(InputReset, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<InputReset>& t);

    Platform::Ref<InputControls> inputControls;

    void ResetControls();
};

}  // namespace Pellmoor::Splashfin
