/*
 * Remembers the first contact normal of a touched wall and uses it to take the into-wall part out
 * of a direction.
 */
#include "match/SurfaceSlider.h"

#include "platform/core/FieldTypes.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SurfaceSlider::Reflect(TypeBuilder<SurfaceSlider>& t) { t.PELLMOOR_FIELD(wallsLayer); }

void SurfaceSlider::TakeNormal(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != wallsLayer) return;
    // Without contacts the last normal is kept.
    if (collision.contacts.empty()) return;
    _normal = collision.contacts.front().normal;
}

void SurfaceSlider::OnCollisionEnter(const Collision& collision) { TakeNormal(collision); }

void SurfaceSlider::OnCollisionStay(const Collision& collision) { TakeNormal(collision); }

void SurfaceSlider::OnCollisionExit(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->layer() == wallsLayer) _normal = Vector3{0, 0, 0};
}

Vector3 SurfaceSlider::Project(const Vector3& forward) const {
    // Needs a unit normal. Forward (1, 0, -1) against normal (0, 0, 1) has dot -1 and becomes (1,
    // 0, 0); a zero normal returns forward unchanged.
    return forward - _normal * Vector3::Dot(forward, _normal);
}

Vector3 SurfaceSlider::ProjectNonStick(const Vector3& forward) const {
    return Vector3::Dot(forward, _normal) < 0.0f ? Project(forward) : forward;
}

}  // namespace Pellmoor::Splashfin
