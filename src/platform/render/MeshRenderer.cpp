/*
 * Keeps the list of enabled renderers and answers for each one which mesh, material and world box
 * it has. OnEnable and OnDisable maintain the list through _slot, the renderer's own index in it.
 * The mesh comes through the MeshFilter, and UpdateBounds caches the box and mirroring for both
 * getters.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Never destroyed: components may outlive static destruction at exit.
std::vector<MeshRenderer*>& Registry() {
    static auto* list = new std::vector<MeshRenderer*>();
    return *list;
}
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}  // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.PELLMOOR_FIELD_AS("material", _material).PELLMOOR_FIELD(castShadows);
}

MeshRenderer::MeshRenderer() = default;

// Leaves the list even if no disable came first; OnDisable does nothing when the slot is already
// free.
MeshRenderer::~MeshRenderer() { OnDisable(); }

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Registry(); }

void MeshRenderer::OnEnable() {
    if (_slot != kNoSlot) return;
    auto& list = Registry();
    _slot = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (_slot == kNoSlot) return;
    auto& list = Registry();
    // The last entry moves into the gap, so removal takes constant time but changes the order.
    // _slot is reset last because `last` may be this renderer.
    MeshRenderer* last = list.back();
    list[_slot] = last;
    last->_slot = _slot;
    list.pop_back();
    _slot = kNoSlot;
}

Material* MeshRenderer::sharedMaterial() const { return _material.get(); }

void MeshRenderer::SetSharedMaterial(Material* material) { _material = material; }

Material* MeshRenderer::material() {
    Material* shared = _material.get();
    // The copy is reused only while it is still the assigned material. After SetSharedMaterial
    // gives another one, the next call clones that and frees the old copy.
    if (_instance && shared == _instance.get()) return shared;
    _instance = shared ? shared->Clone() : std::make_unique<Material>();
    _material = _instance.get();
    return _instance.get();
}

MeshFilter* MeshRenderer::meshFilter() const {
    if (MeshFilter* f = _filter.get()) return f;
    if (GameObject* go = gameObject()) _filter = go->GetComponent<MeshFilter>();
    return _filter.get();
}

Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = meshFilter();
    return f ? f->sharedMesh() : nullptr;
}

void MeshRenderer::UpdateBounds() const {
    const Transform* t = transform();
    const Mesh* m = mesh();
    const uint32_t stamp = t ? t->changeStamp() : 0;
    const uint64_t version = m ? m->version() : 0;
    // A stamp of 0 also stands for having no transform, so it never counts as a cache hit.
    if (stamp == _boundsStamp && m == _boundsMesh && version == _boundsVersion && stamp != 0) return;
    _boundsStamp = stamp;
    _boundsMesh = m;
    _boundsVersion = version;
    if (!t) {
        _bounds = Bounds();
        return;
    }
    const Matrix4x4& M = t->localToWorldMatrix();
    // The determinant of the upper 3x3 part is negative when an odd number of axes is flipped:
    // scale (-1, 1, 1) mirrors, (-1, -1, 1) does not.
    const float det = M(0, 0) * (M(1, 1) * M(2, 2) - M(1, 2) * M(2, 1)) -
                      M(0, 1) * (M(1, 0) * M(2, 2) - M(1, 2) * M(2, 0)) +
                      M(0, 2) * (M(1, 0) * M(2, 1) - M(1, 1) * M(2, 0));
    _mirrored = det < 0.0f;
    if (!m) {
        _bounds = Bounds(M.GetPosition(), Vector3::zero());
        return;
    }
    const Bounds& local = m->bounds();
    const Vector3 c = M.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 ext;
    // Absolute values give the tightest axis-aligned box around the turned local box. Extents (1,
    // 1, 1) turned 45 degrees about Y reach 0.707 + 0.707 = 1.414 along X and Z, and stay 1 along
    // Y.
    for (int row = 0; row < 3; ++row)
        ext[row] = std::fabs(M(row, 0)) * e.x + std::fabs(M(row, 1)) * e.y + std::fabs(M(row, 2)) * e.z;
    _bounds.center = c;
    _bounds.extents = ext;
}

const Bounds& MeshRenderer::bounds() const {
    UpdateBounds();
    return _bounds;
}

bool MeshRenderer::mirrored() const {
    UpdateBounds();
    return _mirrored;
}

}  // namespace Pellmoor::Platform
