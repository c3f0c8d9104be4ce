/*
 * Canvases enter a shared registry when enabled and leave it when disabled or destroyed.
 * RootCanvases filters that registry down to active roots and sorts them into draw order.
 * UpdateRootRect sizes a root from the screen and its scale factor, then places it in pixels or in
 * front of a camera. Nested canvases take their scale from their root.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Display.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Camera.h"

namespace Pellmoor::Platform {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
uint64_t g_enableCounter = 0;
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.PELLMOOR_FIELD(renderMode)
        .PELLMOOR_FIELD(sortingOrder)
        .PELLMOOR_FIELD(planeDistance)
        .PELLMOOR_FIELD(worldCamera)
        .PELLMOOR_FIELD(uiScaleMode)
        .PELLMOOR_FIELD(referenceResolution)
        .PELLMOOR_FIELD(matchWidthOrHeight)
        .PELLMOOR_FIELD(scaleFactor);
}

void Canvas::OnEnable() {
    if (!AsRect(transform())) gameObject()->AddComponent<RectTransform>();
    _enableOrder = ++g_enableCounter;
    auto& reg = Registry();
    // Removing first keeps a canvas from being listed twice, and clears out dead handles on the
    // way.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [&](const Ref<Canvas>& c) { return !c || c.get() == this; }),
              reg.end());
    reg.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [&](const Ref<Canvas>& c) { return !c || c.get() == this; }),
              reg.end());
}

void Canvas::OnDestroy() { OnDisable(); }

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

// Disabled canvases above do not count, so switching off the outer canvas turns a nested one into
// a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) return false;
    return true;
}

// Keeps overwriting the result on the way up, so the outermost enabled canvas wins; a root returns
// itself.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) root = canvas;
    return root;
}

float Canvas::effectiveScaleFactor() const {
    // Recurses only once, because rootCanvas() has no enabled canvas above it.
    if (!isRootCanvas()) return rootCanvas()->effectiveScaleFactor();
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(scaleFactor) && scaleFactor > 0.01f ? scaleFactor : 1.0f;
    Vector2 ref = referenceResolution;
    // Written as a negated test so that NaN also falls back to the default resolution.
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) ref = {1080.0f, 1920.0f};
    Vector2 screen = Display::size();
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    float m = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    // Blending in log space lets opposite ratios cancel. A 2160x960 screen against 1080x1920 gives
    // logs 1 and -1, so at m = 0.5 the factor is 1, where a plain average of 2 and 0.5 would give
    // 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::usesCamera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return false;
    return UiCamera::For(worldCamera.get()).valid;
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    float s = effectiveScaleFactor();
    Vector2 screen = Display::size();
    Vector2 size = screen / s;
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero() ||
        rt->pivot() != Vector2{0.5f, 0.5f} || rt->sizeDelta() != size)
        rt->SetLayout(Vector2::zero(), Vector2::zero(), {0.5f, 0.5f}, rt->anchoredPosition(), size);

    // Overlay placement: with a centred pivot and scale s, size * s covers the screen in pixels
    // from the origin.
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float k = s;
    UiCamera cam = UiCamera::For(worldCamera.get());
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera && cam.valid) {
        // Keeps the plane just inside the clip range: with near 0.3 and far 1000, the distance
        // stays between 0.303 and 990.
        float d = std::clamp(planeDistance, cam.nearClip * 1.01f, cam.farClip * 0.99f);
        position = cam.position + cam.forward() * d;
        rotation = cam.rotation;
        // World units per canvas unit, so that size.y units fill the view height at distance d: a
        // height of 10 over 1920 units gives about 0.0052.
        k = cam.ViewHeightAt(d) / size.y;
    }
    if (rt->position() != position) rt->SetPosition(position);
    // The dot product nears 1 as the rotations agree; the threshold skips turns below roughly 0.16
    // degrees.
    if (Quaternion::Dot(rt->rotation(), rotation) < 0.999999f) rt->SetRotation(rotation);
    Vector3 scale{k, k, k};
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    rt->SyncLayout();
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    auto& reg = Registry();
    // Dead handles must go first, because the loop below dereferences the entries unchecked.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const Ref<Canvas>& c) { return !c; }), reg.end());
    for (const Ref<Canvas>& c : reg)
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && c->isRootCanvas()) out.push_back(c.get());
    // Camera canvases first, then by sorting order, then in the order they
    // were switched on. An insertion sort: there are only a few, and it is
    // stable and needs no buffer (this runs every frame).
    auto before = [](Canvas* a, Canvas* b) {
        // Uses the camera actually found, so a camera canvas without one sorts among the overlays.
        // A camera canvas with order 5 still comes before an overlay with order 0.
        const bool ca = a->usesCamera(), cb = b->usesCamera();
        if (ca != cb) return ca;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->_enableOrder < b->_enableOrder;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().Refresh(); }

}  // namespace Pellmoor::Platform
