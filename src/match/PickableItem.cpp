#include "match/PickableItem.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PickableItem::Reflect(TypeBuilder<PickableItem>& t) {
    t.PELLMOOR_FIELD(allowMagnet).PELLMOOR_FIELD(trail);
}

void PickableItem::Awake() {
    if (trail) trail->SetEnabled(bool(_owner));
}

void PickableItem::SetOwner(Transform* owner) {
    _owner = Ref<Transform>(owner);
    // Enabling clears the trail, so each pull starts a fresh one.
    if (trail && trail->enabled() != bool(_owner)) trail->SetEnabled(bool(_owner));
}

}  // namespace Pellmoor::Splashfin
