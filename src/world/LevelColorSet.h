#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Camera;
class Material;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// A level's colours: the camera background, the water variants and the foam
// under the agents. The match applies none of them itself (it takes the sky
// colour from the level's environment); scene wiring and tools do.
class UnitFoamColor;

class LevelColorSet : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(LevelColorSet, Platform::ScriptableObject)
public:
    struct WaterColor {
        Platform::Color waterColor = Platform::Color::white();
        Platform::Color foamColor = Platform::Color::white();
        PELLMOOR_RECORD(WaterColor)
        static void Reflect(Platform::TypeBuilder<WaterColor>& t);
    };

    static void Reflect(Platform::TypeBuilder<LevelColorSet>& t);

    Platform::Color cameraColor = Platform::Color::white();
    Platform::Color unitFoamColor = Platform::Color::white();
    Platform::Ref<Platform::Material> boundMaterial;
    std::vector<WaterColor> waterColors;
    Platform::Ref<Platform::Material> myWaterMaterial;

    void ApplyCamera(Platform::Camera* camera) const;
    // Variant levelIndex modulo the variants; properties the material lacks
    // are skipped. Without variants nothing changes (logged).
    void ApplyWater(int levelIndex, Platform::Material* waterMaterial) const;
    // Tints the foam materials of the asset with unitFoamColor.
    void SetUnitFoamColor(UnitFoamColor* foamColor) const;
    void TestColor(int colorIndex) { ApplyWater(colorIndex, myWaterMaterial.get()); }
};

}  // namespace Pellmoor::Splashfin
