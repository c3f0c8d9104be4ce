/*
 * Keeps a triangle list and builds a Bullet mesh shape from it on request. The setter and the
 * reflected fields store the data unchecked; bad indices are found only when CreateShape runs. The
 * scale is baked into the copied points, so a shape fits only the scale it was built with.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Platform {

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.PELLMOOR_FIELD_AS("vertices", _vertices).PELLMOOR_FIELD_AS("triangles", _triangles);
}

void MeshCollider::SetTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    _vertices = vertices;
    _triangles = triangles;
    ShapeChanged();
}

namespace {
// The triangle data lives as long as the shape that reads it.
struct TriangleStore {
    explicit TriangleStore(std::unique_ptr<btTriangleMesh> m) : mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
};
// TriangleStore must stay the first base: bases are built in order and destroyed in reverse, so
// the mesh exists before Bullet's constructor builds its tree from it and outlives the shape.
class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : TriangleStore(std::move(m)), btBvhTriangleMeshShape(TriangleStore::mesh.get(), true) {}
};
}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& lossyScale) {
    if (_triangles.size() % 3 != 0)
        Log::Error("MeshCollider on '" + name() + "': " + std::to_string(_triangles.size()) +
                   " triangle indices is not a multiple of 3; the rest is ignored");
    auto mesh = std::make_unique<btTriangleMesh>();
    const int vertexCount = static_cast<int>(_vertices.size());
    bool reported = false;
    // Testing i + 2 skips an incomplete last triangle: with 7 indices, i takes 0 and 3, and index
    // 6 is ignored.
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            if (!reported)
                Log::Error("MeshCollider on '" + name() + "': triangle " + std::to_string(i / 3) +
                           " refers to a vertex outside 0.." + std::to_string(vertexCount - 1) + "; dropped");
            // Only the first bad triangle is logged per build; later ones are dropped silently.
            reported = true;
            continue;
        }
        auto at = [&](int k) {
            const Vector3 v = Vector3::Scale(_vertices[static_cast<size_t>(k)], lossyScale);
            return btVector3(v.x, v.y, v.z);
        };
        mesh->addTriangle(at(a), at(b), at(c));
    }
    // With no usable triangle there is no shape, so the caller must handle null.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace Pellmoor::Platform
