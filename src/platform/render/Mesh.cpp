/*
 * Stores a mesh's geometry and keeps its bounds, version counter and GPU copy consistent. Edits to
 * the vertex, attribute or index arrays end in Changed(), which moves the version past the one
 * recorded in the GPU state. Setting vertices or triangles also refits the box, replacing one
 * given through SetBounds. The arrays may disagree while a mesh is being filled, so IsValid checks
 * them as a whole afterwards.
 */
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include "platform/render/Window.h"

namespace Pellmoor::Platform {

// _version and _gpu are left to their defaults: the copy starts at version 1 with no GL objects,
// so two meshes never delete the same buffers.
Mesh::Mesh(const Mesh& other)
    : _name(other._name),
      _vertices(other._vertices),
      _normals(other._normals),
      _uv(other._uv),
      _colors(other._colors),
      _triangles(other._triangles),
      _bounds(other._bounds) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    _name = other._name;
    _vertices = other._vertices;
    _normals = other._normals;
    _uv = other._uv;
    _colors = other._colors;
    _triangles = other._triangles;
    _bounds = other._bounds;
    Changed();
    return *this;
}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() const {
    // GL names mean something only in the context that made them. After a context change the same
    // numbers may belong to other objects, so they are just forgotten.
    if (_gpu.generation != 0 && _gpu.generation == Window::contextGeneration()) {
        GLuint vao = _gpu.vao, buffers[2] = {_gpu.vertexBuffer, _gpu.indexBuffer};
        if (vao) glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, buffers);
    }
    _gpu = GpuState{};
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    _triangles = std::move(triangles);
    RecalculateBounds();
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3::zero());
    const int n = static_cast<int>(_vertices.size());
    // Leftover indices are ignored: with 7 indices the loop runs at t = 0 and 3, then stops
    // because 6 + 2 is not below 7.
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const int a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
        // A triangle with an index out of range is skipped whole, before anything is read through
        // it.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Twice the area times the unit normal: larger faces weigh more.
        const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = v.normalized();
    _normals = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when all
    // vertices lie to one side of it.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

// Reports the first mismatch found; `problem` is left untouched when the mesh is valid.
bool Mesh::IsValid(std::string* problem) const {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    const size_t n = _vertices.size();
    if (!_normals.empty() && _normals.size() != n)
        return fail(std::to_string(_normals.size()) + " normals for " + std::to_string(n) + " vertices");
    if (!_uv.empty() && _uv.size() != n)
        return fail(std::to_string(_uv.size()) + " texture coordinates for " + std::to_string(n) + " vertices");
    if (!_colors.empty() && _colors.size() != n)
        return fail(std::to_string(_colors.size()) + " colours for " + std::to_string(n) + " vertices");
    if (_triangles.size() % 3 != 0)
        return fail(std::to_string(_triangles.size()) + " triangle indices is not a multiple of 3");
    for (int index : _triangles)
        if (index < 0 || static_cast<size_t>(index) >= n)
            return fail("triangle index " + std::to_string(index) + " is outside the " + std::to_string(n) +
                        " vertices");
    return true;
}

}  // namespace Pellmoor::Platform
