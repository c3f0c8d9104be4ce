#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "progress/UnitMaterialData.h"

namespace Pellmoor::Splashfin {

// The catalogue of body colours. A colour id in the profile is an index into
// `materials` (not a search by colour family).
class MaterialsCollection : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(MaterialsCollection, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<MaterialsCollection>& t);

    std::vector<Platform::Ref<UnitMaterialData>> materials;

    const std::vector<Platform::Ref<UnitMaterialData>>& GetMaterials() const { return materials; }
};

}  // namespace Pellmoor::Splashfin
