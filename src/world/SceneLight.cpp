#include "world/SceneLight.h"

#include "platform/assets/FieldTypes.h"
#include "platform/render/RenderSettings.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SceneLight)

void SceneLight::Reflect(TypeBuilder<SceneLight>& t) {
    t.Field("sunDirection", &SceneLight::sunDirection)
        .Field("sunColor", &SceneLight::sunColor)
        .Field("ambientSkyColor", &SceneLight::ambientSkyColor)
        .Field("ambientGroundColor", &SceneLight::ambientGroundColor);
}

void SceneLight::Apply() const {
    RenderSettings::SetSunDirection(sunDirection);
    RenderSettings::sunColor = sunColor;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
}

}  // namespace Pellmoor::Splashfin
