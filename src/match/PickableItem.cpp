#include "match/PickableItem.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(PickableItem)

void PickableItem::Reflect(TypeBuilder<PickableItem>& t) { t.Field("allowMagnet", &PickableItem::allowMagnet); }

void PickableItem::SetOwner(Transform* owner) { _owner = Ref<Transform>(owner); }

}  // namespace Pellmoor::Splashfin
