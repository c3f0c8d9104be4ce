/*
 * Resolves which mesh an object shows: a named primitive, a runtime mesh or a private copy, all
 * held in _mesh. _resolvedName remembers the name _mesh was settled under, so a later name change
 * discards a runtime mesh or private copy at the next access.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace Pellmoor::Platform {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.PELLMOOR_FIELD_AS("mesh", _meshName); }

MeshFilter::MeshFilter() = default;
MeshFilter::~MeshFilter() = default;

void MeshFilter::SetMeshName(std::string name) {
    _meshName = std::move(name);
    _resolved = false;
    _own = false;
}

const std::shared_ptr<Mesh>& MeshFilter::sharedMeshPtr() const {
    // Content may set the name after construction (loading, template copies),
    // so the primitive is looked up whenever the name moved.
    if (!_resolved || _resolvedName != _meshName) {
        _resolved = true;
        _resolvedName = _meshName;
        _own = false;
        _mesh = _meshName.empty() ? nullptr : Primitives::Get(_meshName);
    }
    return _mesh;
}

Mesh* MeshFilter::sharedMesh() const { return sharedMeshPtr().get(); }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _resolved = true;
    // Recording the current name keeps the next lookup from replacing this mesh with the
    // primitive.
    _resolvedName = _meshName;
    _own = false;
}

Mesh* MeshFilter::mesh() {
    // Resolving comes first because a changed name clears _own here.
    const std::shared_ptr<Mesh>& shared = sharedMeshPtr();
    if (!_own) {
        _mesh = shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>();
        _own = true;
    }
    return _mesh.get();
}

}  // namespace Pellmoor::Platform
