/*
 * Copies the authored light values into the global RenderSettings, so the last SceneLight to apply
 * wins.
 */
#include "world/SceneLight.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/RenderSettings.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SceneLight::Reflect(TypeBuilder<SceneLight>& t) {
    t.PELLMOOR_FIELD(sunDirection)
        .PELLMOOR_FIELD(sunColor)
        .PELLMOOR_FIELD(ambientSkyColor)
        .PELLMOOR_FIELD(ambientGroundColor);
}

// A field changed after waking does not reach the lighting until this runs again.
void SceneLight::Apply() const {
    RenderSettings::SetSunDirection(sunDirection);
    RenderSettings::sunColor = sunColor;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
}

}  // namespace Pellmoor::Splashfin
