/*
 * Shows a price on a buy button by switching the price objects and writing one shared text into
 * the labels.
 */
#include "ui/PricedButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PricedButton::Reflect(TypeBuilder<PricedButton>& t) {
    t.PELLMOOR_FIELD(priceObjects).PELLMOOR_FIELD(priceLabels);
}

void PricedButton::InitWithPrice(int price, const std::string& prefix) {
    for (const Ref<GameObject>& object : priceObjects)
        if (object) object->SetActive(price > 0);
    // Built even for 0: the labels are still written, and only deactivating the price objects
    // hides them.
    const std::string text = prefix + std::to_string(price);
    for (const Ref<Text>& label : priceLabels)
        if (label) label->text = text;
}

}  // namespace Pellmoor::Splashfin
