#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace Pellmoor::Platform {

class Material;
class Mesh;

// Immediate drawing: meshes queued for this frame's cameras, drawn with the
// scene (opaque ones batched with mesh renderers of the same mesh and
// material). Call it every frame the meshes should show, before rendering
// (Update or LateUpdate). The mesh and material must live until the frame
// is drawn. Headless, nothing is queued.
class Graphics {
public:
    // One instanced draw call per 1000 instances.
    static constexpr int kMaxInstancesPerBatch = 1000;

    static void DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, const Material* material);
    // `count` copies with their own model matrices and, optionally, colours
    // that tint the material's colour per copy.
    static void DrawMeshInstanced(const Mesh* mesh, const Material* material, const Matrix4x4* matrices, int count,
                                  const Color* colors = nullptr);
    static void DrawMeshInstanced(const Mesh* mesh, const Material* material, const std::vector<Matrix4x4>& matrices);
    static void DrawMeshInstanced(const Mesh* mesh, const Material* material, const std::vector<Matrix4x4>& matrices,
                                  const std::vector<Color>& colors);
};

}  // namespace Pellmoor::Platform
