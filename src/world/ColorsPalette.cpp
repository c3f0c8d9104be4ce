/*
 * Registers the palette's list, and the fields of each colour set in it, for reflection; there is
 * no other behaviour here.
 */
#include "world/ColorsPalette.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ColorsPalette::ColorSet::Reflect(TypeBuilder<ColorSet>& t) {
    t.PELLMOOR_FIELD(name)
        .PELLMOOR_FIELD(primaryColor)
        .PELLMOOR_FIELD(secondaryColor)
        .PELLMOOR_FIELD(lightColor);
}

void ColorsPalette::Reflect(TypeBuilder<ColorsPalette>& t) { t.PELLMOOR_FIELD(colors); }

}  // namespace Pellmoor::Splashfin
