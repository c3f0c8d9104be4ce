#include "bots/AIPath.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(AIPath)

void AIPath::Reflect(TypeBuilder<AIPath>& t) { t.Field("nodes", &AIPath::nodes); }

Vector3 AIPath::GetNode(int nodeIndex) const {
    if (nodeIndex < 0 || nodeIndex >= NodesCount()) return Vector3::zero();
    return transform()->position() + nodes[static_cast<size_t>(nodeIndex)];
}

}  // namespace Pellmoor::Splashfin
