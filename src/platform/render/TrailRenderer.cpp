#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Presentation.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Never destroyed: components may outlive static destruction at exit.
std::vector<TrailRenderer*>& Registry() {
    static auto* list = new std::vector<TrailRenderer*>();
    return *list;
}
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}  // namespace

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.PELLMOOR_FIELD(time)
        .PELLMOOR_FIELD(startWidth)
        .PELLMOOR_FIELD(endWidth)
        .PELLMOOR_FIELD(startColor)
        .PELLMOOR_FIELD(endColor)
        .PELLMOOR_FIELD(minVertexDistance)
        .PELLMOOR_FIELD(emitting)
        .PELLMOOR_FIELD(material)
        .Method("Clear", &TrailRenderer::Clear)
        // Records where the game left the object this frame.
        .ExecutionOrder(10000);
}

// A trail is only ever drawn: with nothing shown its late update is not
// called.
TrailRenderer::TrailRenderer() { SetPresentationHooks(HookLateUpdate); }

TrailRenderer::~TrailRenderer() { OnDisable(); }

const std::vector<TrailRenderer*>& TrailRenderer::enabledTrails() { return Registry(); }

void TrailRenderer::OnEnable() {
    Clear();
    if (_slot != kNoSlot) return;
    auto& list = Registry();
    _slot = list.size();
    list.push_back(this);
}

void TrailRenderer::OnDisable() {
    if (_slot == kNoSlot) return;
    auto& list = Registry();
    TrailRenderer* last = list.back();
    list[_slot] = last;
    last->_slot = _slot;
    list.pop_back();
    _slot = kNoSlot;
}

void TrailRenderer::Clear() { _points.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _points[static_cast<size_t>(index)].position;
}

float TrailRenderer::WidthAt(float age) const {
    const float u = time > 0.0f ? Mathf::Clamp01(age / time) : 1.0f;
    return startWidth + (endWidth - startWidth) * u;
}

Color TrailRenderer::ColorAt(float age) const {
    const float u = time > 0.0f ? Mathf::Clamp01(age / time) : 1.0f;
    return Color::Lerp(startColor, endColor, u);
}

void TrailRenderer::LateUpdate() {
    // A trail is only ever drawn: with nothing shown it keeps no points.
    if (!Presentation::Active()) {
        _points.clear();
        return;
    }
    const float now = Time::time();
    while (!_points.empty() && now - _points.front().time > time) _points.pop_front();
    if (!emitting) return;
    const float minDistance = std::max(0.0f, minVertexDistance);
    // Unmoved since the last look: no new point is due (a resting object's
    // trail costs no world-position update).
    const uint32_t stamp = transform()->changeStamp();
    if (minDistance > 0.0f && stamp == _seenStamp && !_points.empty()) return;
    _seenStamp = stamp;
    const Vector3 position = transform()->position();
    if (_points.empty() || (position - _points.back().position).sqrMagnitude() >= minDistance * minDistance)
        _points.push_back({position, now});
}

}  // namespace Pellmoor::Platform
