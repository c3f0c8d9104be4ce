#include "ui/TextParent.h"

#include "platform/assets/FieldTypes.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(TextParent)

void TextParent::Reflect(TypeBuilder<TextParent>& t) {
    t.Field("label", &TextParent::label).Method("SetText", &TextParent::SetText);
}

void TextParent::SetText(const std::string& text) {
    if (label) label->text = text;
}

void TextParent::SetColor(const Color& color) {
    if (label) label->color = color;
}

}  // namespace Pellmoor::Splashfin
