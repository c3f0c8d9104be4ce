/*
 * Compares an entering collider's tag with tagsFilter and invokes the wired callbacks with that
 * collider on an exact match. An empty list lets nothing through.
 */
#include "core/TriggerFilter.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/physics/Collider.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TriggerFilter::Reflect(TypeBuilder<TriggerFilter>& t) {
    t.PELLMOOR_FIELD(tagsFilter).PELLMOOR_FIELD(triggerEnterCallback);
}

void TriggerFilter::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (std::find(tagsFilter.begin(), tagsFilter.end(), other->tag()) == tagsFilter.end()) return;
    triggerEnterCallback.Invoke(other);
}

}  // namespace Pellmoor::Splashfin
