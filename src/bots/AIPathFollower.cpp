/*
 * Moves an object round a path in fixed steps. FixedUpdate first glides towards the target node;
 * on arrival SwitchToNextNode starts the loop, and from then on the position is interpolated
 * between the two ends of the current segment. The facing is updated last, after any change of
 * target.
 */
#include "bots/AIPathFollower.h"

#include <algorithm>

#include "bots/AIPath.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AIPathFollower::Reflect(TypeBuilder<AIPathFollower>& t) {
    t.PELLMOOR_FIELD(path)
        .PELLMOOR_FIELD(moveSpeed)
        .PELLMOOR_FIELD(arriveSqrDistance)
        .PELLMOOR_FIELD(smoothTime)
        .PELLMOOR_FIELD(rotateSpeed);
}

void AIPathFollower::Start() {
    if (GameObject* look = GameObject::Create(name() + "_look")) _lookTarget = look->transform();
}

void AIPathFollower::FixedUpdate() {
    if (!path || path->NodesCount() == 0) return;  // nowhere to go
    const Vector3 target = path->GetNode(_targetNodeIndex);
    Transform* self = transform();
    if (_isOnThePath) {
        _currentPathProgress += Time::fixedDeltaTime() * moveSpeed;
        if (_currentPathProgress >= 1.0f) {
            SwitchToNextNode();
            // The remainder carries into the next segment, so no time is lost at a node: 0.98 plus
            // a step of 0.04 continues at 0.02.
            _currentPathProgress -= 1.0f;
        }
        self->SetPosition(Vector3::Lerp(_start, _finish, std::clamp(_currentPathProgress, 0.0f, 1.0f)));
    } else {
        Vector3 velocity = Vector3::zero();
        self->SetPosition(Vector3::SmoothDamp(self->position(), target, velocity, smoothTime, Time::fixedDeltaTime()));
        if ((self->position() - target).sqrMagnitude() <= arriveSqrDistance) {
            SwitchToNextNode();
            _currentPathProgress = 0.0f;
        }
    }
    const Vector3 toNode = path->GetNode(_targetNodeIndex) - self->position();
    const Vector3 flat{toNode.x, 0.0f, toNode.z};
    // Closer than about 0.32 units horizontally the old facing is kept, as a direction of near
    // zero length gives no usable rotation.
    if (flat.sqrMagnitude() > 0.1f) self->SetRotation(Quaternion::LookRotation(flat.normalized()));
}

void AIPathFollower::SwitchToNextNode() {
    if (!path || path->NodesCount() == 0) return;
    _isOnThePath = true;
    _start = path->GetNode(_targetNodeIndex);
    // Wraps to close the loop: with three nodes, 2 is followed by 0. A single node gives a segment
    // that starts and ends in the same place.
    _targetNodeIndex = (_targetNodeIndex + 1) % path->NodesCount();
    _finish = path->GetNode(_targetNodeIndex);
}

}  // namespace Pellmoor::Splashfin
