#include "core/TriggerFilter.h"

#include <algorithm>

#include "platform/assets/FieldTypes.h"
#include "platform/physics/Collider.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(TriggerFilter)

void TriggerFilter::Reflect(TypeBuilder<TriggerFilter>& t) {
    t.Field("tagsFilter", &TriggerFilter::tagsFilter).Field("triggerEnterCallback", &TriggerFilter::triggerEnterCallback);
}

void TriggerFilter::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (std::find(tagsFilter.begin(), tagsFilter.end(), other->tag()) == tagsFilter.end()) return;
    triggerEnterCallback.Invoke(other);
}

}  // namespace Pellmoor::Splashfin
