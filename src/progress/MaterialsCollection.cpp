#include "progress/MaterialsCollection.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(MaterialsCollection)

void MaterialsCollection::Reflect(TypeBuilder<MaterialsCollection>& t) {
    t.Field("materials", &MaterialsCollection::materials);
}

}  // namespace Pellmoor::Splashfin
