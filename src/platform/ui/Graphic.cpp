/*
 * Supplies what drawable UI components share: a guaranteed RectTransform, the link to a mesh
 * effect, a rectangle hit test and the building of vertices. Derived classes call Vertex from
 * their PopulateMesh, and it passes the colour on to SetColor. Tint and group alpha must be
 * multiplied into that colour beforehand.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Pellmoor::Platform {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.PELLMOOR_FIELD(color).PELLMOOR_FIELD(raycastTarget);
}

void Graphic::Awake() {
    if (!AsRect(transform())) gameObject()->AddComponent<RectTransform>();
    // An effect that woke before its graphic existed could not register.
    if (BaseMeshEffect* effect = GetComponent<BaseMeshEffect>(); effect && effect->isActiveAndEnabled())
        _meshEffect = effect;
}

void Graphic::SetMeshEffect(BaseMeshEffect* effect) { _meshEffect = effect; }

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

Canvas* Graphic::canvas() const {
    Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

// Tests the rectangle alone; raycastTarget is not consulted here, so the caller has to check it.
bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint);
}

// Multiplies the channels by the clamped alpha, then rounds to bytes. Colour (1, 0.5, 0) at alpha
// 0.5 becomes 128, 64, 0, 128. Non-finite channels turn into 0 because lround has no defined
// result for them.
void Graphic::SetColor(UiVertex& v, const Color& c) {
    auto to8 = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(std::isfinite(f) ? f : 0.0f) * 255.0f)); };
    float a = Mathf::Clamp01(c.a);
    v.r = to8(c.r * a);
    v.g = to8(c.g * a);
    v.b = to8(c.b * a);
    v.a = to8(a);
}

UiVertex Graphic::Vertex(const Matrix4x4& m, Vector2 local, Vector2 uv, const Color& color) {
    UiVertex v{};
    Vector3 p = m.MultiplyPoint3x4({local.x, local.y, 0.0f});
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
    v.u = uv.x;
    v.v = uv.y;
    SetColor(v, color);
    return v;
}

}  // namespace Pellmoor::Platform
