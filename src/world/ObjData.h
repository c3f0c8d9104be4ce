#pragma once
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Splashfin {

// One instance of an instanced grid: where it stands, how big and how turned.
struct ObjData {
    Platform::Vector3 pos;
    Platform::Vector3 scale{1, 1, 1};
    Platform::Quaternion rot = Platform::Quaternion::identity();

    ObjData() = default;
    ObjData(const Platform::Vector3& p, const Platform::Vector3& s, const Platform::Quaternion& r)
        : pos(p), scale(s), rot(r) {}

    Platform::Matrix4x4 matrix() const { return Platform::Matrix4x4::TRS(pos, rot, scale); }
};

}  // namespace Pellmoor::Splashfin
