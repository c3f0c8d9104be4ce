/*
 * Holds the one set of light and blob-shadow values as static members, starting from the constants
 * below; Reset puts the same values back, so a default written as a number must be changed in both
 * places.
 */
#include "platform/render/RenderSettings.h"

namespace Pellmoor::Platform {

namespace {
// Late-afternoon sun from behind the viewer's left shoulder, high enough to
// light the tops of toys on the water.
constexpr Vector3 kSun{0.35f, -0.85f, 0.40f};
constexpr Color kSunColor{1.0f, 0.93f, 0.80f, 1.0f};
constexpr Color kSky{0.70f, 0.80f, 0.92f, 1.0f};
constexpr Color kGround{0.52f, 0.50f, 0.50f, 1.0f};
constexpr Color kShadow{0.02f, 0.12f, 0.25f, 1.0f};
}  // namespace

Vector3 RenderSettings::_sunDirection = kSun.normalized();
Color RenderSettings::sunColor = kSunColor;
Color RenderSettings::ambientSkyColor = kSky;
Color RenderSettings::ambientGroundColor = kGround;
float RenderSettings::shadowPlaneHeight = 0.0f;
float RenderSettings::shadowStrength = 0.45f;
float RenderSettings::shadowFadeHeight = 6.0f;
Color RenderSettings::shadowColor = kShadow;

void RenderSettings::SetSunDirection(const Vector3& direction) {
    // The squared length is tested, so a vector of length 1e-6 or less leaves the old direction in
    // place instead of being divided by almost nothing.
    if (direction.sqrMagnitude() > 1e-12f) _sunDirection = direction.normalized();
}

void RenderSettings::Reset() {
    _sunDirection = kSun.normalized();
    sunColor = kSunColor;
    ambientSkyColor = kSky;
    ambientGroundColor = kGround;
    shadowPlaneHeight = 0.0f;
    shadowStrength = 0.45f;
    shadowFadeHeight = 6.0f;
    shadowColor = kShadow;
}

}  // namespace Pellmoor::Platform
