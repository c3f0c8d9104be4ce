#pragma once
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// The camera-shake component (on the main camera, one per scene): each shake
// swells over its fade-in time and dies away over its fade-out time, moving
// and tilting its object around where it stands by a smooth noise whose
// speed is the roughness. Shakes add up; when the last has ended the object
// is back exactly where it was. Runs on real time, so a slow-motion scene
// still shakes crisply.
class CameraShaker : public Platform::Behaviour {
    PELLMOOR_OBJECT(CameraShaker, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CameraShaker>& t);

    // Units of local movement and degrees of tilt per unit of magnitude.
    Platform::Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    Platform::Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};

    // The last enabled shaker, or null.
    static CameraShaker* Instance();

    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    int ActiveShakes() const { return static_cast<int>(_shakes.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shake {
        float magnitude = 0;
        float roughness = 0;
        float fadeIn = 0;
        float fadeOut = 0;
        float age = 0;
        float tick = 0;
        Platform::Vector3 seed{0, 0, 0};
    };

    void Restore();

    std::vector<Shake> _shakes;
    Platform::Vector3 _appliedPosition{0, 0, 0};
    Platform::Quaternion _appliedRotation = Platform::Quaternion::identity();
};

}  // namespace Pellmoor::Splashfin
