#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Moves attracted items: either one target (followed or pulled) or a list of
// items eased toward the magnet every physics step.
class SimpleMagnet : public Platform::Behaviour {
    PELLMOOR_OBJECT(SimpleMagnet, Platform::Behaviour)
public:
    PELLMOOR_NESTED_ENUM(SimpleMagnetType,
        MagnetMe = 0,      // the magnet moves itself toward the target
        MagnetTarget = 1,  // the magnet pulls the target to itself
    )

    static void Reflect(Platform::TypeBuilder<SimpleMagnet>& t);

    Platform::Ref<Platform::Transform> target;  // may be empty
    std::vector<Platform::Ref<Platform::Transform>> multipleTargets;
    SimpleMagnetType magnetType = SimpleMagnetType::MagnetMe;
    float dampenValue = 0.1f;  // smoothing time, seconds

    void FixedUpdate() override;

    const std::vector<Platform::Ref<Platform::Transform>>& GetTargets() const { return multipleTargets; }
    void ResetTargets() { multipleTargets.clear(); }
    void MagnetToTarget(Platform::Transform* t);
    // No duplicates.
    void AddTargetToMagnet(Platform::Transform* t);
    void RemoveTargetToMagnet(Platform::Transform* t);
    bool HasTarget(Platform::Transform* t) const;
    void MagnetOn(bool value) { _magnetOn = value; }
    bool IsMagnetOn() const { return _magnetOn; }

private:
    bool _magnetOn = false;
    Platform::Vector3 _cachedCurrentVel;
};

}  // namespace Pellmoor::Splashfin
