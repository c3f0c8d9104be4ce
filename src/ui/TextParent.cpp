/*
 * Passes a text and a colour on to one label, so spawners need not know the label itself; without
 * a label both calls do nothing.
 */
#include "ui/TextParent.h"

#include "platform/core/FieldTypes.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TextParent::Reflect(TypeBuilder<TextParent>& t) {
    t.PELLMOOR_FIELD(label).Method("SetText", &TextParent::SetText);
}

void TextParent::SetText(const std::string& text) {
    if (label) label->text = text;
}

void TextParent::SetColor(const Color& color) {
    if (label) label->color = color;
}

}  // namespace Pellmoor::Splashfin
