/*
 * Checks the two authored pool sizes, logs an error if either is negative and hands them to
 * Tweens.
 */
#include "world/TweenCapacitySetter.h"

#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TweenCapacitySetter::Reflect(TypeBuilder<TweenCapacitySetter>& t) {
    t.PELLMOOR_FIELD(maxTweens).PELLMOOR_FIELD(maxSequences);
}

void TweenCapacitySetter::Awake() {
    if (maxTweens < 0 || maxSequences < 0) {
        Log::Error("TweenCapacitySetter '" + name() + "': capacities must not be negative (" +
                   std::to_string(maxTweens) + ", " + std::to_string(maxSequences) + "); using 0");
    }
    // Each value is limited on its own: -5 and 250 reserve 0 and 250.
    Tweens::SetCapacity(maxTweens < 0 ? 0 : maxTweens, maxSequences < 0 ? 0 : maxSequences);
}

}  // namespace Pellmoor::Splashfin
