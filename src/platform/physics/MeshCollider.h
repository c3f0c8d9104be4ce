#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace Pellmoor::Platform {

// A static triangle mesh (water surfaces, arena floors and walls), given as
// vertices in the object's local space and three vertex indices per
// triangle. It follows its transform and scale but never moves with a rigid
// body. Rays hit its triangles from both sides. The editor fields
// "vertices" and "triangles" hold the same data.
class MeshCollider : public Collider {
    PELLMOOR_OBJECT(MeshCollider, Collider)
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);

    // Replaces the triangles. Indices out of range and a count that is not a
    // multiple of three are logged; the triangles they touch are dropped.
    void SetTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace Pellmoor::Platform
