#include "world/UnitWinEffect.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(UnitWinEffect)

void UnitWinEffect::Reflect(TypeBuilder<UnitWinEffect>& t) { t.Field("winEffect", &UnitWinEffect::winEffect); }

void UnitWinEffect::Awake() {
    if (winEffect) winEffect->SetActive(false);
}

void UnitWinEffect::ShowEffect() {
    if (winEffect) winEffect->SetActive(true);
}

}  // namespace Pellmoor::Splashfin
