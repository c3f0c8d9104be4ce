#include "world/UnitShadowRotationFixer.h"

#include "platform/assets/FieldTypes.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(UnitShadowRotationFixer)

void UnitShadowRotationFixer::Reflect(TypeBuilder<UnitShadowRotationFixer>& t) {
    t.Field("target", &UnitShadowRotationFixer::target);
}

void UnitShadowRotationFixer::Awake() { _cachedT = Ref<Transform>(transform()); }

void UnitShadowRotationFixer::Update() {
    if (!target || !_cachedT) return;
    _cachedT->SetLocalRotation(Quaternion::Inverse(target->localRotation()));
}

}  // namespace Pellmoor::Splashfin
