#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

// Geometry: vertex positions with optional normals, texture coordinates and
// colours (each either empty or one per vertex) and a triangle list, three
// vertex indices per triangle. A front face is wound clockwise as seen from
// the side it faces (the engine's convention); RecalculateNormals follows it.
//
// Meshes live on the CPU; the renderer uploads a mesh when it is first drawn
// and again after it changed. Headless runs only ever keep the CPU data.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    // Copies the geometry (not the GPU copy).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color>& colors() const { return _colors; }
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }

    // Setting vertices or triangles recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    void SetTriangles(std::vector<int> triangles);
    // Removes all geometry.
    void Clear();

    // Smooth normals: each vertex gets the area-weighted average of the
    // normals of the triangles that use it (vertices are not welded).
    void RecalculateNormals();
    // The box around all vertices (a zero box at the origin when empty).
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }

    // True when the attribute arrays match the vertex count and every index
    // names a vertex. An invalid mesh is not drawn (and logged once).
    bool IsValid(std::string* problem = nullptr) const;

    // Grows with every change; the renderer re-uploads when it moved.
    uint64_t version() const { return _version; }

    // The GPU copy, owned by the render back-end.
    struct GpuState {
        uint32_t vao = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        uint32_t generation = 0;  // the GL context the objects belong to
        uint64_t version = 0;     // the mesh version uploaded
        int indexCount = 0;
        bool invalidLogged = false;
    };
    GpuState& gpu() const { return _gpu; }
    // Frees the GPU copy (when its context still exists).
    void ReleaseGpu() const;

private:
    void Changed() { ++_version; }

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
    uint64_t _version = 1;
    mutable GpuState _gpu;
};

}  // namespace Pellmoor::Platform
