#pragma once
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A constant spin: every physics step the Euler angles (local or world) grow
// by rotateSpeed degrees per second. A spin with no collider under it is only
// ever seen, so it holds still while nothing is shown (Presentation).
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
    // something else has turned it since. A local spin compares the local
    // rotation it wrote (its parent may move freely); a world spin compares
    // the transform's stamp (stamps start at 1, so 0 means nothing written).
    Platform::Vector3 _angles;
    Platform::Quaternion _writtenRotation;
    bool _written = false;
    uint32_t _writtenStamp = 0;
    int8_t _cosmetic = -1;  // no collider in the subtree (-1: not looked yet)
};

}  // namespace Pellmoor::Splashfin
