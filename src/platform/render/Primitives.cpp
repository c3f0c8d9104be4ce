/*
 * Generates meshes from parameters and hands out shared ones by name. The shape functions collect
 * vertices and indices in a Builder, which then moves them into a Mesh; round surfaces are laid
 * out as rows of vertices that StitchRows joins, and flat round faces come from AddCap. Get finds
 * a name in the Factories table, builds the mesh on the first request and keeps it, so a change
 * made to a mesh from Get is seen by everyone who asked for that name. Get's maps have no lock, so
 * calls to it must not overlap.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace Pellmoor::Platform {

namespace {

// Collects one mesh. v, n and uv run in parallel, one entry per vertex, and t holds three indices
// per triangle. The arrays are given up when the mesh is filled, so a Builder serves for a single
// Make or Fill.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    // Returns the new vertex's index for use in Tri. The normal is normalised here, so callers may
    // pass any non-zero length.
    int Add(const Vector3& p, const Vector3& normal, const Vector2& texcoord) {
        v.push_back(p);
        n.push_back(normal.normalized());
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // Indices in clockwise order as seen from the side the face looks at.
    void Tri(int a, int b, int c) {
        t.push_back(a);
        t.push_back(b);
        t.push_back(c);
    }
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        Fill(*mesh);
        return mesh;
    }
    // Clearing first matters for BuildRingSector, which may be given a mesh that already has
    // contents.
    void Fill(Mesh& mesh) {
        mesh.Clear();
        mesh.SetVertices(std::move(v));
        mesh.SetNormals(std::move(n));
        mesh.SetUVs(std::move(uv));
        mesh.SetTriangles(std::move(t));
    }
};

// Direction on the unit sphere for polar angle theta (0 at +Y) and azimuth
// phi (0 at +Z, turning towards +X).
Vector3 SphereDir(float theta, float phi) {
    // Both angles are in radians. A quarter turn in each gives (1, 0, 0), and theta = 0 gives (0,
    // 1, 0) whatever phi is, which is why all vertices of a pole row coincide.
    return {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
}

// Rows of vertices from top to bottom, each ring closed by a duplicate seam
// column; joins consecutive rows with outward-facing quads. A row whose
// vertices all sit on the axis (a pole) gets one triangle per cell.
void StitchRows(Builder& b, int rows, int segments, const std::vector<bool>& pole) {
    // Each row holds segments + 1 vertices because of the seam column. With 24 segments the stride
    // is 25, so the cell at i = 1, j = 0 has a = 25, bb = 26, d = 50 and c = 51.
    const int stride = segments + 1;
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < segments; ++j) {
            const int a = i * stride + j, bb = a + 1, d = a + stride, c = d + 1;
            // This triangle has the edge a-bb on the upper row and the next one has d-c on the
            // lower row. On a pole that edge has no length, so the triangle is skipped. The
            // default sphere thus gets 16 * 24 * 2 - 2 * 24 = 720 triangles. The pole vector needs
            // an entry for every row.
            if (!pole[i]) b.Tri(a, c, bb);
            if (!pole[i + 1]) b.Tri(a, d, c);
        }
    }
}

// A flat disc of triangles around a centre, facing up (+Y) or down.
void AddCap(Builder& b, float y, float radius, int segments, bool up) {
    // A cap brings its own rim vertices instead of sharing those of the side, since the two need
    // different normals along the same edge.
    const Vector3 normal = up ? Vector3::up() : Vector3::down();
    const int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const int first = static_cast<int>(b.v.size());
    // Runs one past the last segment: the final rim vertex repeats the first position, so first +
    // j + 1 below never has to wrap around.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * j / segments;
        const float s = std::sin(phi), c = std::cos(phi);
        b.Add({s * radius, y, c * radius}, normal, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    for (int j = 0; j < segments; ++j) {
        // The downward cap swaps the two rim indices, which keeps the winding clockwise when seen
        // from below.
        if (up)
            b.Tri(centre, first + j, first + j + 1);
        else
            b.Tri(centre, first + j + 1, first + j);
    }
}

int AtLeast(int value, int minimum) { return value < minimum ? minimum : value; }
// Zero, negative, infinite and NaN values all give the fallback, so the shapes never divide by
// such a size or collapse.
float Positive(float value, float fallback) { return (std::isfinite(value) && value > 0.0f) ? value : fallback; }

}  // namespace

std::shared_ptr<Mesh> Primitives::CreateSphere(float radius, int segments, int rings) {
    // Bad arguments are replaced, not reported. Three segments and two rings are the least that
    // still enclose a volume.
    radius = Positive(radius, 0.5f);
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    Builder b;
    // Rings are the bands between rows, so there is one row more than there are rings; the first
    // and last rows lie on the axis.
    std::vector<bool> pole(rings + 1, false);
    pole.front() = pole.back() = true;
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::PI * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const Vector3 dir = SphereDir(theta, 2.0f * Mathf::PI * j / segments);
            // The pole rows also get a full set of vertices, all at one point but each with its
            // own u. That keeps the stride the same for StitchRows. The defaults give 17 * 25 =
            // 425 vertices.
            b.Add(dir * radius, dir, {static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings});
        }
    }
    StitchRows(b, rings + 1, segments, pole);
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> Primitives::CreateCapsule(float radius, float height, int segments, int rings) {
    radius = Positive(radius, 0.5f);
    // The height includes both round ends, so it can't be less than twice the radius. Radius 2
    // with height 1 becomes height 4, which leaves no straight part and gives a sphere.
    height = std::max(Positive(height, 2.0f), 2.0f * radius);
    segments = AtLeast(segments, 3);
    // The rings are shared out between the two hemispheres, and an odd one is dropped: 16 gives 8
    // each, 5 gives 2 each.
    const int half = AtLeast(rings / 2, 1);
    // Distance from the origin to each hemisphere's centre; never negative, thanks to the minimum
    // height above. The defaults give 2 * 0.5 - 0.5 = 0.5.
    const float offset = height * 0.5f - radius;
    Builder b;
    std::vector<bool> pole;
    // Top hemisphere from the pole to the equator, then the bottom one from
    // its equator to the pole; the two equator rows bound the straight part.
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int i = 0; i <= half; ++i) {
            // Covers 0 to 90 degrees in the first pass and 90 to 180 in the second. With half = 8,
            // hemi = 1 and i = 4, the angle is 90 * 1.5 = 135 degrees.
            const float theta = Mathf::PI * 0.5f * (hemi + static_cast<float>(i) / half);
            const float y0 = hemi == 0 ? offset : -offset;
            pole.push_back((hemi == 0 && i == 0) || (hemi == 1 && i == half));
            for (int j = 0; j <= segments; ++j) {
                const Vector3 dir = SphereDir(theta, 2.0f * Mathf::PI * j / segments);
                const Vector3 p = dir * radius + Vector3{0, y0, 0};
                // v follows the real height instead of the row number, so the long straight band
                // gets its fair share of the texture. In the default capsule the upper equator, at
                // y = 0.5, has v = (0.5 + 1) / 2 = 0.75.
                b.Add(p, dir, {static_cast<float>(j) / segments, (p.y + height * 0.5f) / height});
            }
        }
    }
    StitchRows(b, static_cast<int>(pole.size()), segments, pole);
    return b.Make("Capsule");
}

std::shared_ptr<Mesh> Primitives::CreateBox(const Vector3& size) {
    // Each axis falls back by itself: a size of (2, 0, 3) becomes (2, 1, 3).
    const Vector3 s{Positive(size.x, 1.0f), Positive(size.y, 1.0f), Positive(size.z, 1.0f)};
    struct Face {
        Vector3 normal, right, up;
    };
    // For each face, right and up as seen from outside: Cross(right, up)
    // points into the face in the left-handed world.
    static const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    Builder b;
    for (const Face& f : faces) {
        // Finds a corner on the unit cube and then scales it per axis. The normals lie along the
        // axes, so the scaling doesn't tilt them. For the +X face, corner(-1, 1) is (0.5, 0.5,
        // -0.5) before scaling.
        auto corner = [&](float r, float u) {
            Vector3 p = f.normal * 0.5f + f.right * (0.5f * r) + f.up * (0.5f * u);
            return Vector3::Scale(p, s);
        };
        // The faces share no vertices, 24 in all, so each has a flat normal and the whole texture.
        const int tl = b.Add(corner(-1, 1), f.normal, {0, 1});
        const int tr = b.Add(corner(1, 1), f.normal, {1, 1});
        const int br = b.Add(corner(1, -1), f.normal, {1, 0});
        const int bl = b.Add(corner(-1, -1), f.normal, {0, 0});
        b.Tri(tl, tr, br);
        b.Tri(tl, br, bl);
    }
    return b.Make("Cube");
}

std::shared_ptr<Mesh> Primitives::CreateCylinder(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f);
    height = Positive(height, 2.0f);
    segments = AtLeast(segments, 3);
    Builder b;
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? height * 0.5f : -height * 0.5f;
        for (int j = 0; j <= segments; ++j) {
            // A polar angle of 90 degrees gives a horizontal direction, which serves as both the
            // offset from the axis and the side's normal.
            const Vector3 dir = SphereDir(Mathf::PI * 0.5f, 2.0f * Mathf::PI * j / segments);
            b.Add(dir * radius + Vector3{0, y, 0}, dir, {static_cast<float>(j) / segments, row == 0 ? 1.0f : 0.0f});
        }
    }
    // Neither row is a pole, so both triangles of every cell are kept; the caps below close the
    // ends.
    StitchRows(b, 2, segments, {false, false});
    AddCap(b, height * 0.5f, radius, segments, true);
    AddCap(b, -height * 0.5f, radius, segments, false);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> Primitives::CreateCone(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f);
    height = Positive(height, 1.0f);
    segments = AtLeast(segments, 3);
    Builder b;
    // The side's normal leans up by the slope: radial * height + up * radius.
    auto sideNormal = [&](float phi) {
        // For radius 0.5 and height 1 at phi = 0 this is (0, 0.5, 1) before normalising. The slope
        // runs along (0, -1, 0.5), and the dot product is -0.5 + 0.5 = 0, so the two are
        // perpendicular.
        return Vector3{std::sin(phi) * height, radius, std::cos(phi) * height}.normalized();
    };
    for (int j = 0; j < segments; ++j) {
        const float phi0 = 2.0f * Mathf::PI * j / segments, phi1 = 2.0f * Mathf::PI * (j + 1) / segments;
        const float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
        // No single normal suits the tip, so every segment has its own tip vertex, with the normal
        // and u of the segment's middle.
        const int tip = b.Add({0, height * 0.5f, 0}, sideNormal((phi0 + phi1) * 0.5f), {(u0 + u1) * 0.5f, 1});
        const int p0 = b.Add({std::sin(phi0) * radius, -height * 0.5f, std::cos(phi0) * radius}, sideNormal(phi0),
                             {u0, 0});
        const int p1 = b.Add({std::sin(phi1) * radius, -height * 0.5f, std::cos(phi1) * radius}, sideNormal(phi1),
                             {u1, 0});
        b.Tri(tip, p0, p1);
    }
    AddCap(b, -height * 0.5f, radius, segments, false);
    return b.Make("Cone");
}

std::shared_ptr<Mesh> Primitives::CreateTorus(float radius, float tubeRadius, int segments, int sides) {
    radius = Positive(radius, 0.35f);
    tubeRadius = Positive(tubeRadius, 0.15f);
    segments = AtLeast(segments, 3);
    sides = AtLeast(sides, 3);
    Builder b;
    // Rows go around the tube from the top (psi = 90 degrees, +Y) outwards and
    // down, so consecutive rows run top to bottom on the outer side.
    for (int i = 0; i <= sides; ++i) {
        // psi falls from 90 degrees through a full turn. With 16 sides, i = 4 gives psi = 0, the
        // outermost point, at 0.35 + 0.15 = 0.5 from the axis by default.
        const float psi = Mathf::PI * 0.5f - 2.0f * Mathf::PI * i / sides;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * j / segments;
            const Vector3 radial{std::sin(phi), 0, std::cos(phi)};
            const Vector3 normal = radial * std::cos(psi) + Vector3::up() * std::sin(psi);
            b.Add(radial * radius + normal * tubeRadius, normal,
                  {static_cast<float>(j) / segments, static_cast<float>(i) / sides});
        }
    }
    // No row lies on the axis. The last row repeats the positions of the first, so v can run from
    // 0 to 1 without jumping back.
    StitchRows(b, sides + 1, segments, std::vector<bool>(sides + 1, false));
    return b.Make("Torus");
}

std::shared_ptr<Mesh> Primitives::CreatePlane(float width, float depth, int cellsX, int cellsZ) {
    width = Positive(width, 10.0f);
    depth = Positive(depth, 10.0f);
    cellsX = AtLeast(cellsX, 1);
    cellsZ = AtLeast(cellsZ, 1);
    Builder b;
    for (int iz = 0; iz <= cellsZ; ++iz) {
        for (int ix = 0; ix <= cellsX; ++ix) {
            const float u = static_cast<float>(ix) / cellsX, v = static_cast<float>(iz) / cellsZ;
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    }
    const int stride = cellsX + 1;
    for (int iz = 0; iz < cellsZ; ++iz) {
        for (int ix = 0; ix < cellsX; ++ix) {
            // Here "top" means larger z. With 10 cells across, the stride is 11, so the cell iz =
            // 1, ix = 2 has bl = 13, br = 14, tl = 24 and tr = 25.
            const int bl = iz * stride + ix, br = bl + 1, tl = bl + stride, tr = tl + 1;
            b.Tri(tl, tr, br);
            b.Tri(tl, br, bl);
        }
    }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> Primitives::CreateQuad(float width, float height) {
    width = Positive(width, 1.0f);
    height = Positive(height, 1.0f);
    Builder b;
    const Vector3 n = Vector3::back();
    // Left and right are those of a viewer looking along +Z, for whom -X is on the left.
    const int tl = b.Add({-0.5f * width, 0.5f * height, 0}, n, {0, 1});
    const int tr = b.Add({0.5f * width, 0.5f * height, 0}, n, {1, 1});
    const int br = b.Add({0.5f * width, -0.5f * height, 0}, n, {1, 0});
    const int bl = b.Add({-0.5f * width, -0.5f * height, 0}, n, {0, 0});
    b.Tri(tl, tr, br);
    b.Tri(tl, br, bl);
    return b.Make("Quad");
}

std::shared_ptr<Mesh> Primitives::CreateDisc(float radius, int segments) {
    Builder b;
    AddCap(b, 0.0f, Positive(radius, 0.5f), AtLeast(segments, 3), true);
    return b.Make("Disc");
}

void Primitives::BuildRingSector(Mesh& mesh, float innerRadius, float outerRadius, float startAngle,
                                 float endAngle, int segments) {
    // Only the segment count is corrected; radii and angles are used as given. The winding faces
    // up as long as endAngle is greater than startAngle and outerRadius is greater than
    // innerRadius.
    segments = AtLeast(segments, 1);
    Builder b;
    for (int j = 0; j <= segments; ++j) {
        const float f = static_cast<float>(j) / segments;
        // Blends the angles so that f = 0 and f = 1 give the exact ends, then converts degrees to
        // radians. From 0 to 90 in 2 segments, j = 1 gives 45 degrees.
        const float theta = (f * endAngle + (1.0f - f) * startAngle) * 0.017453292f;
        const float s = std::sin(theta), c = std::cos(theta);
        b.Add({s * outerRadius, 0, c * outerRadius}, Vector3::up(), {f, 0});
        b.Add({s * innerRadius, 0, c * innerRadius}, Vector3::up(), {f, 1});
    }
    for (int j = 0; j < segments; ++j) {
        // Outer vertices have even indices and inner ones odd. The first cell becomes (0, 2, 1)
        // and (1, 2, 3). A full circle isn't wrapped around: its last pair lies on top of the
        // first.
        b.Tri(2 * j, 2 * j + 2, 2 * j + 1);
        b.Tri(2 * j + 1, 2 * j + 2, 2 * j + 3);
    }
    b.Fill(mesh);
}

std::shared_ptr<Mesh> Primitives::CreateRingSector(float innerRadius, float outerRadius, float startAngle,
                                                   float endAngle, int segments) {
    auto mesh = std::make_shared<Mesh>("Ring");
    BuildRingSector(*mesh, innerRadius, outerRadius, startAngle, endAngle, segments);
    return mesh;
}

namespace {
using Factory = std::function<std::shared_ptr<Mesh>()>;
// The table is made on first use, and std::less<> lets it be searched with a string_view without
// building a string. "Box" goes through Get instead of CreateBox, so that it yields the very
// object stored as "Cube".
const std::map<std::string, Factory, std::less<>>& Factories() {
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"Sphere", [] { return Primitives::CreateSphere(); }},
        {"Capsule", [] { return Primitives::CreateCapsule(); }},
        {"Cube", [] { return Primitives::CreateBox(); }},
        {"Box", [] { return Primitives::Get("Cube"); }},
        {"Cylinder", [] { return Primitives::CreateCylinder(); }},
        {"Cone", [] { return Primitives::CreateCone(); }},
        {"Torus", [] { return Primitives::CreateTorus(); }},
        {"Plane", [] { return Primitives::CreatePlane(); }},
        {"WaterPlane",
         [] {
             // CreatePlane names its mesh "Plane", so the finer one has to be renamed.
             auto m = Primitives::CreatePlane(10.0f, 10.0f, 64, 64);
             m->SetName("WaterPlane");
             return m;
         }},
        {"Quad", [] { return Primitives::CreateQuad(); }},
        {"Disc", [] { return Primitives::CreateDisc(); }},
        {"Ring", [] { return Primitives::CreateRingSector(0.35f, 0.5f, 0.0f, 360.0f, 48); }},
    };
    return factories;
}
}  // namespace

std::shared_ptr<Mesh> Primitives::Get(std::string_view name) {
    // Kept for the whole run and never destroyed, so no GPU copy is freed
    // from a static destructor.
    static auto& built = *new std::map<std::string, std::shared_ptr<Mesh>, std::less<>>();
    static auto& reported = *new std::set<std::string, std::less<>>();
    if (auto it = built.find(name); it != built.end()) return it->second;
    const auto& factories = Factories();
    auto f = factories.find(name);
    if (f == factories.end()) {
        // insert reports true only for a name not seen before, which limits the log to one line
        // per unknown name even if it is asked for every frame.
        if (reported.insert(std::string(name)).second)
            Log::Error("mesh: there is no primitive named '" + std::string(name) + "'");
        return nullptr;
    }
    // For "Box" this calls Get again, which adds "Cube" to built. That is harmless to f, which
    // points into the separate factory table; the same mesh is then stored under "Box" as well.
    auto mesh = f->second();
    built.emplace(std::string(name), mesh);
    return mesh;
}

// Looks only at the table, so it neither builds a mesh nor logs an unknown name.
bool Primitives::Exists(std::string_view name) { return Factories().count(name) != 0; }

std::vector<std::string> Primitives::Names() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted, starting with "Box", which is listed
    // although it is an alias.
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace Pellmoor::Platform
