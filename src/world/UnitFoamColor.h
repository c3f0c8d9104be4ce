#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Material;
}

namespace Pellmoor::Splashfin {

// The foam materials a level colour set tints.
class UnitFoamColor : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(UnitFoamColor, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<UnitFoamColor>& t);

    std::vector<Platform::Ref<Platform::Material>> foamMaterials;

    // "_MainColor" of every material becomes the colour.
    void ColorFoam(const Platform::Color& color);
};

}  // namespace Pellmoor::Splashfin
