#pragma once
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A constant spin: every physics step the Euler angles (local or world) grow
// by rotateSpeed degrees per second.
class SimpleRotationAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(SimpleRotationAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SimpleRotationAnimation>& t);

    Platform::Vector3 rotateSpeed{0, 0, 0};
    bool localRotation = true;

    void SetRotateSpeed(const Platform::Vector3& speed) { rotateSpeed = speed; }

    void FixedUpdate() override;

private:
    // The angles last written; read back from the transform only when
    // something else has turned or moved it since (stamps start at 1, so 0
    // means nothing written yet).
    Platform::Vector3 _angles;
    uint32_t _writtenStamp = 0;
};

}  // namespace Pellmoor::Splashfin
