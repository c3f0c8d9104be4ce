/*
 * Turns a path's stored node offsets into world positions.
 */
#include "bots/AIPath.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AIPath::Reflect(TypeBuilder<AIPath>& t) { t.PELLMOOR_FIELD(nodes); }

Vector3 AIPath::GetNode(int nodeIndex) const {
    if (nodeIndex < 0 || nodeIndex >= NodesCount()) return Vector3::zero();
    // Only the position is added; the path's rotation and scale do not affect the nodes.
    return transform()->position() + nodes[static_cast<size_t>(nodeIndex)];
}

}  // namespace Pellmoor::Splashfin
