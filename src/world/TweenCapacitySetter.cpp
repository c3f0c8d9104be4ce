#include "world/TweenCapacitySetter.h"

#include <string>

#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(TweenCapacitySetter)

void TweenCapacitySetter::Reflect(TypeBuilder<TweenCapacitySetter>& t) {
    t.Field("maxTweens", &TweenCapacitySetter::maxTweens).Field("maxSequences", &TweenCapacitySetter::maxSequences);
}

void TweenCapacitySetter::Awake() {
    if (maxTweens < 0 || maxSequences < 0) {
        Log::Error("TweenCapacitySetter '" + name() + "': capacities must not be negative (" +
                   std::to_string(maxTweens) + ", " + std::to_string(maxSequences) + "); using 0");
    }
    Tweens::SetCapacity(maxTweens < 0 ? 0 : maxTweens, maxSequences < 0 ? 0 : maxSequences);
}

}  // namespace Pellmoor::Splashfin
