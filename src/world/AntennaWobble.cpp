/*
 * Moves an antenna tip by spring force and turns the stalk and torso to match. Awake detaches the
 * tip from its parent and prepares its body; each FixedUpdate then pulls the tip towards
 * standByTarget, aims the antenna at it and poses the torso from the hips' yaw.
 */
#include "world/AntennaWobble.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Hip yaw breakpoints; the fourth is 275 as authored, not 270.
constexpr float kRY[5] = {0, 90, 180, 275, 360};
// One torso pose per breakpoint; the last repeats the first because yaw 360 is the same heading as
// 0.
const Vector3 kB[5] = {{-90, 0, 180}, {0, -90, -90}, {90, 0, 0}, {0, 90, 90}, {-90, 0, 180}};
}  // namespace

void AntennaWobble::Reflect(TypeBuilder<AntennaWobble>& t) {
    t.PELLMOOR_FIELD(standByTarget)
        .PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(antenna)
        .PELLMOOR_FIELD(Drag)
        .PELLMOOR_FIELD(SpringForce)
        .PELLMOOR_FIELD(targetRigidbody)
        .PELLMOOR_FIELD(LocalDistance)
        .PELLMOOR_FIELD(LocalVelocity)
        .PELLMOOR_FIELD(lookAtAxis)
        .PELLMOOR_FIELD(hips)
        .PELLMOOR_FIELD(torso)
        .PELLMOOR_FIELD(torsoUp)
        .PELLMOOR_FIELD(torsoAngle);
}

void AntennaWobble::Awake() {
    if (!target) return;
    // Moved up one level, keeping its world placement, so that the old parent's motion no longer
    // carries the tip along.
    if (Transform* parent = target->parent())
        if (Transform* grand = parent->parent()) target->SetParent(grand, true);
    targetRigidbody = Ref<Rigidbody>(target->gameObject()->GetComponent<Rigidbody>());
    if (targetRigidbody) targetRigidbody->SetDrag(Drag);
}

Quaternion AntennaWobble::TorsoRotationForYaw(float y) {
    int j = 0;
    for (int i = 0; i < 4; ++i)
        if (y < kRY[i + 1]) {
            j = i;
            break;
        }
    // Yaw 135 falls in the segment from 90, so f = 45 / 90 = 0.5, halfway between the second and
    // third poses. The segment from 180 is 95 degrees long, so the clamp holds f at 1 from 270 to
    // 275.
    const float f = std::clamp((y - kRY[j]) / 90.0f, 0.0f, 1.0f);
    return Quaternion::Lerp(Quaternion::Euler(kB[j]), Quaternion::Euler(kB[j + 1]), f);
}

void AntennaWobble::FixedUpdate() {
    if (!target || !standByTarget) return;
    Vector3 p = target->position();
    // The tip is held at the rest point's height before the offset is measured, so the spring has
    // no vertical gap to close.
    p.y = standByTarget->position().y;
    target->SetPosition(p);
    const Vector3 d = standByTarget->InverseTransformPoint(target->position());
    LocalDistance = d;
    if (targetRigidbody) targetRigidbody->AddRelativeForce(d * -SpringForce);
    // The offset is measured in the rest point's axes but the force is applied in the body's own,
    // so the two rotations are kept equal for the next step.
    standByTarget->SetRotation(target->rotation());
    // Enable(false) stops only the visible posing; the spring above keeps running.
    if (!_enabled) return;
    if (antenna) antenna->transform()->LookAt(target->position(), lookAtAxis);
    if (hips && torso) torso->SetLocalRotation(TorsoRotationForYaw(hips->localEulerAngles().y));
}

}  // namespace Pellmoor::Splashfin
