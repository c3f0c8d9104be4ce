#include "world/ColorsPalette.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ColorsPalette)

void ColorsPalette::ColorSet::Reflect(TypeBuilder<ColorSet>& t) {
    t.Field("name", &ColorSet::name)
        .Field("primaryColor", &ColorSet::primaryColor)
        .Field("secondaryColor", &ColorSet::secondaryColor)
        .Field("lightColor", &ColorSet::lightColor);
}

void ColorsPalette::Reflect(TypeBuilder<ColorsPalette>& t) { t.Field("colors", &ColorsPalette::colors); }

}  // namespace Pellmoor::Splashfin
