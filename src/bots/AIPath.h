#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A loop of waypoints, given as offsets from the path's own position.
class AIPath : public Platform::Behaviour {
    PELLMOOR_OBJECT(AIPath, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<AIPath>& t);

    std::vector<Platform::Vector3> nodes;

    int NodesCount() const { return static_cast<int>(nodes.size()); }
    // The node's world position; the zero vector for an index outside the
    // list.
    Platform::Vector3 GetNode(int nodeIndex) const;
};

}  // namespace Pellmoor::Splashfin
