/*
 * Turns a swimmer's position, width and tag into one TouchArea call per physics step, and makes no
 * call while the grid has no columns.
 */
#include "world/FoamBreaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/FoamController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamBreaker::Reflect(TypeBuilder<FoamBreaker>& t) {
    t.PELLMOOR_FIELD(foamController)
        .PELLMOOR_FIELD(characterController)
        .PELLMOOR_FIELD(radius);
}

void FoamBreaker::FixedUpdate() {
    if (!foamController || foamController->width() == 0) return;
    float r = radius;
    // A capsule that is assigned but inactive differs from none at all: only an empty reference
    // falls back to `radius`.
    if (const CharacterController* capsule = characterController.get(); capsule && capsule->isActiveAndEnabled()) {
        const Vector3 s = capsule->transform()->lossyScale();
        // The larger horizontal scale wins, and fabs allows for mirrored axes: radius 0.5 at scale
        // (2, 1, -3) gives 1.5.
        r = capsule->radius() * std::max(std::fabs(s.x), std::fabs(s.z));
    } else if (characterController) {
        return;  // a knocked-out duck breaks nothing
    }
    foamController->TouchArea(transform()->position(), r, gameObject()->tag());
}

}  // namespace Pellmoor::Splashfin
