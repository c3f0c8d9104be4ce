#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

// The lighting of the scene, shared by every lit shader: one warm sun and a
// sky/ground ambient, plus the soft blob shadows that casters drop onto a
// horizontal plane (the water).
class RenderSettings {
public:
    // The direction the sunlight travels (normalised on set; a zero vector is ignored).
    static const Vector3& sunDirection() { return _sunDirection; }
    static void SetSunDirection(const Vector3& direction);
    static Color sunColor;
    static Color ambientSkyColor;
    static Color ambientGroundColor;

    // Blob shadows lie on the plane y = shadowPlaneHeight; their darkness at
    // the plane is shadowStrength and fades to nothing for casters whose lowest
    // point is shadowFadeHeight above it.
    static float shadowPlaneHeight;
    static float shadowStrength;
    static float shadowFadeHeight;
    static Color shadowColor;

    // Back to the defaults (tests).
    static void Reset();

private:
    static Vector3 _sunDirection;
};

}  // namespace Pellmoor::Platform
