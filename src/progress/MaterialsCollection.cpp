/*
 * Registers the materials list as a field with the type builder it is given.
 */
#include "progress/MaterialsCollection.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void MaterialsCollection::Reflect(TypeBuilder<MaterialsCollection>& t) {
    t.PELLMOOR_FIELD(materials);
}

}  // namespace Pellmoor::Splashfin
