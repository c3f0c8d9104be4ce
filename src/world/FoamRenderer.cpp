/*
 * Keeps parallel arrays, one set for blocks and one for shadows, where equal indices belong to the
 * same block, and hands them whole to the instanced draws. Each block stores its own slot numbers,
 * so adding appends and removing moves the last entry into the gap. Awake prepares the meshes and
 * local matrices that Add and SetShadow build on, so it has to run before blocks arrive. Blocks
 * are held as raw pointers and must leave through Remove before they are freed.
 */
#include "world/FoamRenderer.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Presentation.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/FoamBlock.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamRenderer::Reflect(TypeBuilder<FoamRenderer>& t) {
    t.PELLMOOR_FIELD(mesh)
        .PELLMOOR_FIELD(material)
        .PELLMOOR_FIELD(meshScale)
        .PELLMOOR_FIELD(shadowMesh)
        .PELLMOOR_FIELD(shadowMaterial)
        .PELLMOOR_FIELD(shadowOffset)
        .PELLMOOR_FIELD(shadowScale)
        .PELLMOOR_FIELD(shadeVariation)
        .ExecutionOrder(kExecutionOrder);
}

void FoamRenderer::Awake() {
    _mesh = Primitives::Get(mesh);
    _shadowMesh = Primitives::Get(shadowMesh);
    _meshMatrix = Matrix4x4::Scale(meshScale);
    _shadowMatrix = Matrix4x4::TRS(shadowOffset, Quaternion::identity(), shadowScale);
}

void FoamRenderer::Refresh(FoamBlock* block, Matrix4x4& matrix) const {
    // The mesh scale applies first, then the block's transform: a block shrunk to 0.5 with a mesh
    // scale of (1, 0.2, 1) draws at (0.5, 0.1, 0.5).
    matrix = block->transform()->localToWorldMatrix() * _meshMatrix;
}

void FoamRenderer::Add(FoamBlock* block) {
    if (!block || block->drawSlot() >= 0) return;
    block->SetRenderer(this, static_cast<int>(_owners.size()));
    _owners.push_back(block);
    _matrices.emplace_back();
    Refresh(block, _matrices.back());
    // The shade comes from a stream of its own so that drawing never changes
    // what the game's random numbers do.
    const uint32_t h = static_cast<uint32_t>(block->gridCoordinates().x) * 73856093u ^
                       static_cast<uint32_t>(block->gridCoordinates().y) * 19349663u;
    // The remainder runs from 0 to 1023, so the shade lies between 1 - shadeVariation and 1. With
    // 0.08, cell (1, 0) leaves 93 and gets about 0.993.
    const float shade = 1.0f - shadeVariation * static_cast<float>(h % 1024u) / 1023.0f;
    _colors.emplace_back(shade, shade, shade, 1.0f);
    if (block->foamShadow && block->foamShadow->activeSelf()) SetShadow(block, true);
}

void FoamRenderer::Remove(FoamBlock* block) {
    if (!block) return;
    SetShadow(block, false);
    // The block must leave this list before its draw slot becomes -1, since LateUpdate uses that
    // slot as an index.
    if (auto it = std::find(_shrinking.begin(), _shrinking.end(), block); it != _shrinking.end()) {
        *it = _shrinking.back();
        _shrinking.pop_back();
    }
    const int slot = block->drawSlot();
    if (slot < 0 || slot >= static_cast<int>(_owners.size()) || _owners[static_cast<size_t>(slot)] != block) return;
    const size_t s = static_cast<size_t>(slot);
    // With five blocks, removing slot 1 copies entry 4 over it and tells that block its slot is
    // now 1; the three arrays must move together.
    _owners[s] = _owners.back();
    _matrices[s] = _matrices.back();
    _colors[s] = _colors.back();
    _owners[s]->SetDrawSlot(slot);
    _owners.pop_back();
    _matrices.pop_back();
    _colors.pop_back();
    // Has to follow the slot update above: when the block is itself the last entry, that update
    // writes its old slot back.
    block->SetRenderer(nullptr, -1);
}

void FoamRenderer::SetShadow(FoamBlock* block, bool visible) {
    if (!block) return;
    const int slot = block->shadowSlot();
    if (visible) {
        if (slot >= 0) return;
        block->SetShadowSlot(static_cast<int>(_shadowOwners.size()));
        _shadowOwners.push_back(block);
        // Read once when the shadow comes on; LateUpdate refreshes only block matrices, so the
        // shadow keeps this placement until it is hidden and shown again.
        _shadowMatrices.push_back(block->foamShadow ? block->foamShadow->transform()->localToWorldMatrix()
                                                    : block->transform()->localToWorldMatrix() * _shadowMatrix);
        return;
    }
    if (slot < 0 || slot >= static_cast<int>(_shadowOwners.size()) || _shadowOwners[static_cast<size_t>(slot)] != block)
        return;
    const size_t s = static_cast<size_t>(slot);
    _shadowOwners[s] = _shadowOwners.back();
    _shadowMatrices[s] = _shadowMatrices.back();
    _shadowOwners[s]->SetShadowSlot(slot);
    _shadowOwners.pop_back();
    _shadowMatrices.pop_back();
    block->SetShadowSlot(-1);
}

void FoamRenderer::OnBlockShrinking(FoamBlock* block) {
    if (!block || block->drawSlot() < 0) return;
    if (std::find(_shrinking.begin(), _shrinking.end(), block) == _shrinking.end()) _shrinking.push_back(block);
}

void FoamRenderer::LateUpdate() {
    // Nothing is drawn while presentation rests, and a refresh reads the
    // block's transform afresh: the shrinking blocks stay listed and catch
    // up in the first frame that is shown again.
    if (!Presentation::Active()) return;
    // The slot is looked up each frame because a removal may have moved the block.
    for (FoamBlock* block : _shrinking) Refresh(block, _matrices[static_cast<size_t>(block->drawSlot())]);
    if (_shadowMesh && !_shadowMatrices.empty())
        Graphics::DrawMeshInstanced(_shadowMesh.get(), shadowMaterial.get(), _shadowMatrices.data(),
                                    static_cast<int>(_shadowMatrices.size()));
    if (_mesh && !_matrices.empty())
        Graphics::DrawMeshInstanced(_mesh.get(), material.get(), _matrices.data(), static_cast<int>(_matrices.size()),
                                    _colors.data());
}

}  // namespace Pellmoor::Splashfin
