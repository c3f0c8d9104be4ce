#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Mesh;

// Procedural meshes. The named primitives are built once and shared by all
// who ask for them (MeshFilter's "mesh" field names one):
//   "Sphere"     radius 0.5
//   "Capsule"    radius 0.5, height 2, along Y
//   "Cube"       1 x 1 x 1 ("Box" is the same mesh)
//   "Cylinder"   radius 0.5, height 2, along Y
//   "Cone"       base radius 0.5 at y = -0.5, tip at y = 0.5
//   "Torus"      ring radius 0.35, tube radius 0.15, around Y (1 unit across)
//   "Plane"      10 x 10 in XZ facing up, 10 x 10 cells
//   "WaterPlane" 10 x 10 in XZ facing up, 64 x 64 cells (for vertex waves)
//   "Quad"       1 x 1 in XY facing -Z (towards a camera looking down +Z)
//   "Disc"       radius 0.5 in XZ facing up
//   "Ring"       flat ring, radii 0.35 to 0.5, in XZ facing up
// All are centred on the origin, have unit normals and texture coordinates,
// and follow the engine's clockwise front-face winding.
class Primitives {
public:
    // A shared named primitive; null (logged once per name) when unknown.
    static std::shared_ptr<Mesh> Get(std::string_view name);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();

    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                               int rings = 16);
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = Vector3::one());
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> CreateCone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> CreateTorus(float radius = 0.35f, float tubeRadius = 0.15f, int segments = 32,
                                             int sides = 16);
    static std::shared_ptr<Mesh> CreatePlane(float width = 10.0f, float depth = 10.0f, int cellsX = 10,
                                             int cellsZ = 10);
    static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);
    static std::shared_ptr<Mesh> CreateDisc(float radius = 0.5f, int segments = 32);
    static std::shared_ptr<Mesh> CreateRingSector(float innerRadius, float outerRadius, float startAngle,
                                                  float endAngle, int segments);

    // Rewrites `mesh` in place as a flat ring sector in XZ facing up:
    // 2s + 2 vertices (outer, inner alternating), 6s indices, angles in
    // degrees measured from +Z towards +X, texture coordinates (f, 0) on the
    // outer and (f, 1) on the inner edge.
    static void BuildRingSector(Mesh& mesh, float innerRadius, float outerRadius, float startAngle, float endAngle,
                                int segments);
};

}  // namespace Pellmoor::Platform
