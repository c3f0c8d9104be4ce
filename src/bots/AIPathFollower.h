#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class AIPath;

// Moves its scene object along a path: first a smooth glide to node 0, then
// round the loop, each segment taking 1 / moveSpeed seconds whatever its
// length, facing the node it heads for. A missing or empty path leaves the
// object where it is.
class AIPathFollower : public Platform::Behaviour {
    PELLMOOR_OBJECT(AIPathFollower, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<AIPathFollower>& t);

    Platform::Ref<AIPath> path;
    float moveSpeed = 1.0f;  // segments per second
    float arriveSqrDistance = 0.01f;
    float smoothTime = 0.1f;
    float rotateSpeed = 1.0f;  // not used

    void Start() override;
    void FixedUpdate() override;
    void SwitchToNextNode();

    int GetTargetNodeIndex() const { return _targetNodeIndex; }
    bool IsOnThePath() const { return _isOnThePath; }

private:
    Platform::Ref<Platform::Transform> _lookTarget;
    int _targetNodeIndex = 0;
    float _currentPathProgress = 0.0f;
    bool _isOnThePath = false;
    Platform::Vector3 _start{0, 0, 0};
    Platform::Vector3 _finish{0, 0, 0};
};

}  // namespace Pellmoor::Splashfin
