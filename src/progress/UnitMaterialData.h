#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Material;
}

namespace Pellmoor::Splashfin {

// One body colour of the catalogue: its colour family, the colours shown in
// the interface, the duck's body material and the material of the toys that
// agent owns.
class UnitMaterialData : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(UnitMaterialData, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<UnitMaterialData>& t);

    // Colour family: two entries with the same id count as the same colour
    // when the bots are dressed.
    int colorId = 0;
    Platform::Color uiColor = Platform::Color::white();
    Platform::Color uiSecondaryColor = Platform::Color::white();
    Platform::Ref<Platform::Material> meshMaterial;
    Platform::Ref<Platform::Material> orbMaterial;
    // The entry of the colour-blind palette this colour is shown as while
    // the colour-blind aid is on (none: the colour itself).
    Platform::Ref<UnitMaterialData> colourBlindColour;

    int GetColorId() const { return colorId; }
    const Platform::Color& GetUIColor() const { return uiColor; }
    Platform::Material* GetMaterial() const { return meshMaterial.get(); }
    Platform::Material* GetOrbMaterial() const { return orbMaterial.get(); }
};

}  // namespace Pellmoor::Splashfin
