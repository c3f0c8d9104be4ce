/*
 * Forwards immediate draws to the renderer's queue. Each overload ends in the one taking a pointer
 * and a count, the single place that asks for the Renderer, so without one a draw does nothing.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace Pellmoor::Platform {

void Graphics::DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, const Material* material) {
    DrawMeshInstanced(mesh, material, &matrix, 1);
}

void Graphics::DrawMeshInstanced(const Mesh* mesh, const Material* material, const Matrix4x4* matrices, int count,
                                 const Color* colors) {
    if (Renderer* r = Renderer::Get()) r->QueueInstanced(mesh, material, matrices, count, colors);
}

void Graphics::DrawMeshInstanced(const Mesh* mesh, const Material* material, const std::vector<Matrix4x4>& matrices) {
    DrawMeshInstanced(mesh, material, matrices.data(), static_cast<int>(matrices.size()));
}

void Graphics::DrawMeshInstanced(const Mesh* mesh, const Material* material, const std::vector<Matrix4x4>& matrices,
                                 const std::vector<Color>& colors) {
    // The colours travel as a bare pointer with the matrices' count, so a shorter list could be
    // read past its end: 3 colours for 5 matrices draw all five untinted. Surplus colours are
    // ignored.
    if (colors.size() < matrices.size()) {
        Log::Error("graphics: " + std::to_string(colors.size()) + " colours for " + std::to_string(matrices.size()) +
                   " instances; drawing them untinted");
        DrawMeshInstanced(mesh, material, matrices);
        return;
    }
    DrawMeshInstanced(mesh, material, matrices.data(), static_cast<int>(matrices.size()), colors.data());
}

}  // namespace Pellmoor::Platform
