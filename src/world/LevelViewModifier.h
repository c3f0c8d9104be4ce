#pragma once
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// A settings asset kind with no fields yet, kept so content naming it loads.
class LevelViewModifier : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(LevelViewModifier, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<LevelViewModifier>& t);
};

}  // namespace Pellmoor::Splashfin
