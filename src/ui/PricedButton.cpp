#include "ui/PricedButton.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(PricedButton)

void PricedButton::Reflect(TypeBuilder<PricedButton>& t) {
    t.Field("priceObjects", &PricedButton::priceObjects).Field("priceLabels", &PricedButton::priceLabels);
}

void PricedButton::InitWithPrice(int price, const std::string& prefix) {
    for (const Ref<GameObject>& object : priceObjects)
        if (object) object->SetActive(price > 0);
    const std::string text = prefix + std::to_string(price);
    for (const Ref<Text>& label : priceLabels)
        if (label) label->text = text;
}

}  // namespace Pellmoor::Splashfin
