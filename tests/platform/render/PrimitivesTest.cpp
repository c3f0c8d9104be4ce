/*
 * Checks the geometry of the built-in meshes and the behaviour of Mesh itself. A table of expected
 * sizes and triangle counts feeds two parameterised tests, which fetch each mesh by name and look
 * first at its attributes, then at the direction of its faces. The plain tests after them cover
 * lookup by name, the ring sector builder, and how a mesh derives normals and bounds, reports bad
 * geometry and is copied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/MathTestHelpers.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

using namespace Pellmoor::Platform;
using MathTest::Near;

namespace {

struct PrimitiveCase {
    const char* name;
    Vector3 size;
    int triangles;
    bool convexAroundOrigin;  // every face looks away from the centre
};

// Names() must return as many names as there are rows here, so a new named primitive needs its own
// row. The flat shapes have false in the last column because their faces lie in a plane through
// the centre, where the dot product with the centroid is zero; on the torus the inner faces look
// towards the centre.
const PrimitiveCase kPrimitives[] = {
    {"Sphere", {1, 1, 1}, 720, true},      {"Capsule", {1, 2, 1}, 768, true},
    {"Cube", {1, 1, 1}, 12, true},         {"Box", {1, 1, 1}, 12, true},
    {"Cylinder", {1, 2, 1}, 96, true},     {"Cone", {1, 1, 1}, 48, true},
    {"Torus", {1, 0.3f, 1}, 1024, false},  {"Plane", {10, 0, 10}, 200, false},
    {"WaterPlane", {10, 0, 10}, 8192, false}, {"Quad", {1, 1, 0}, 2, false},
    {"Disc", {1, 0, 1}, 32, false},        {"Ring", {1, 0, 1}, 96, false},
};

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShape, IsWellFormed) {
    const PrimitiveCase& c = GetParam();
    auto mesh = Primitives::Get(c.name);
    ASSERT_NE(mesh, nullptr);
    std::string problem;
    EXPECT_TRUE(mesh->IsValid(&problem)) << problem;
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    EXPECT_TRUE(Near(mesh->bounds().size(), c.size, 1e-3f));
    EXPECT_TRUE(Near(mesh->bounds().center, Vector3::zero(), 1e-3f));
    for (const Vector3& n : mesh->normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (const Vector2& uv : mesh->uv()) {
        ASSERT_GE(uv.x, -1e-5f);
        ASSERT_LE(uv.x, 1.0f + 1e-5f);
        ASSERT_GE(uv.y, -1e-5f);
        ASSERT_LE(uv.y, 1.0f + 1e-5f);
    }
}

// The winding (clockwise from the front) must agree with the normals, or back
// faces get culled in place of front faces.
TEST_P(PrimitiveShape, FrontFacesAgreeWithNormals) {
    const PrimitiveCase& c = GetParam();
    auto mesh = Primitives::Get(c.name);
    ASSERT_NE(mesh, nullptr);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    int degenerate = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        // With clockwise winding this cross product points out of the front. For (0,0,1), (1,0,1),
        // (1,0,0), clockwise from above, the edges are (1,0,0) and (1,0,-1) and the result is
        // (0,1,0).
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // A triangle without area has no direction and would fail the dot product test below for
        // the wrong reason, so it is counted and reported after the loop.
        if (face.magnitude() < 1e-7f) {
            ++degenerate;
            continue;
        }
        const Vector3 shading = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        ASSERT_GT(Vector3::Dot(face, shading), 0.0f) << c.name << " triangle " << i / 3;
        // If winding and normals were both reversed they would still agree with each other.
        // Comparing the face with its own position from the origin catches that case.
        if (c.convexAroundOrigin) {
            const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            ASSERT_GT(Vector3::Dot(face, centroid), 0.0f) << c.name << " triangle " << i / 3 << " faces inwards";
        }
    }
    EXPECT_EQ(degenerate, 0) << c.name;
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveShape, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, NamedPrimitivesAreSharedAndUnknownNamesAreReported) {
    EXPECT_EQ(Primitives::Get("Sphere"), Primitives::Get("Sphere"));
    EXPECT_EQ(Primitives::Get("Box"), Primitives::Get("Cube"));
    LogCapture capture;
    EXPECT_EQ(Primitives::Get("Dodecahedron"), nullptr);
    EXPECT_TRUE(capture.ContainsError("Dodecahedron"));
    EXPECT_FALSE(Primitives::Exists("Dodecahedron"));
    EXPECT_EQ(Primitives::Names().size(), std::size(kPrimitives));
}

TEST(Primitives, RingSectorHasTheGeneratorsLayout) {
    // Three segments between radii 2.1 and 2.9 over -45..45 degrees.
    Mesh mesh;
    // Three segments need four spokes of two vertices, outer before inner, which gives 8 vertices;
    // three quads of two triangles give 18 indices.
    Primitives::BuildRingSector(mesh, 2.1f, 2.9f, -45.0f, 45.0f, 3);
    ASSERT_EQ(mesh.vertexCount(), 8);
    ASSERT_EQ(mesh.triangles().size(), 18u);
    // Angles start at +Z and grow towards +X, so -45 degrees puts the first outer vertex near
    // (-2.05, 0, 2.05).
    const float s = std::sin(45.0f * 0.017453292f), c = std::cos(45.0f * 0.017453292f);
    EXPECT_TRUE(Near(mesh.vertices()[0], {-s * 2.9f, 0, c * 2.9f}));
    EXPECT_TRUE(Near(mesh.vertices()[1], {-s * 2.1f, 0, c * 2.1f}));
    EXPECT_TRUE(Near(mesh.vertices()[6], {s * 2.9f, 0, c * 2.9f}));
    EXPECT_TRUE(Near(mesh.vertices()[7], {s * 2.1f, 0, c * 2.1f}));
    // Vertices 2 and 3 form the second spoke: u is the share of the sweep covered so far, v is 0
    // on the outer edge and 1 on the inner.
    EXPECT_TRUE(Near(mesh.uv()[2], {1.0f / 3.0f, 0}));
    EXPECT_TRUE(Near(mesh.uv()[3], {1.0f / 3.0f, 1}));
    const std::vector<int> firstQuad = {0, 2, 1, 1, 2, 3};
    EXPECT_EQ(std::vector<int>(mesh.triangles().begin(), mesh.triangles().begin() + 6), firstQuad);
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_TRUE(Near(n, Vector3::up()));

    // Rebuilt in place, the mesh takes the new shape and a newer version.
    const uint64_t version = mesh.version();
    // A full circle still gets 13 spokes for 12 segments: the first and last coincide in space but
    // need different u values, hence 26 vertices.
    Primitives::BuildRingSector(mesh, 1.0f, 2.0f, 0.0f, 360.0f, 12);
    EXPECT_EQ(mesh.vertexCount(), 26);
    EXPECT_GT(mesh.version(), version);
    EXPECT_TRUE(Near(mesh.bounds().size(), {4, 0, 4}, 1e-3f));
}

TEST(MeshTest, RecalculateNormalsFollowsTheWinding) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // Clockwise as seen from above: the face looks up.
    mesh.SetTriangles({1, 2, 3, 1, 3, 0});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_TRUE(Near(n, Vector3::up()));
    mesh.SetTriangles({1, 3, 2, 1, 0, 3});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_TRUE(Near(n, Vector3::down()));
}

TEST(MeshTest, SmoothNormalsAverageTheFacesAroundAVertex) {
    // Two faces of a roof meeting at the ridge: the ridge normal points up.
    Mesh mesh;
    mesh.SetVertices({{0, 1, 0}, {0, 1, 1}, {-1, 0, 1}, {-1, 0, 0}, {1, 0, 1}, {1, 0, 0}});
    // Two equal triangles from each slope meet at vertex 0, so the X parts of their normals
    // cancel. Vertex 3 belongs to a single triangle and keeps the normal of its slope.
    mesh.SetTriangles({0, 3, 2, 0, 2, 1, 0, 1, 4, 0, 4, 5});
    mesh.RecalculateNormals();
    EXPECT_TRUE(Near(mesh.normals()[0], Vector3::up()));
    EXPECT_TRUE(Near(mesh.normals()[3], Vector3(-1, 1, 0).normalized()));
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
    mesh.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -1}});
    // Each axis is taken on its own: the three minima come from three different vertices.
    EXPECT_TRUE(Near(mesh.bounds().min(), {-1, -5, -1}));
    EXPECT_TRUE(Near(mesh.bounds().max(), {4, 2, 6}));
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
}

TEST(MeshTest, InvalidGeometryIsDetected) {
    struct Case {
        const char* what;
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<int> triangles;
        const char* problem;
    };
    const Case cases[] = {
        {"index past the end", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 3}, "index 3"},
        {"negative index", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, -1, 2}, "index -1"},
        {"loose indices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1}, "multiple of 3"},
        {"short normals", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}}, {0, 1, 2}, "1 normals"},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.SetVertices(c.vertices);
        mesh.SetNormals(c.normals);
        mesh.SetTriangles(c.triangles);
        std::string problem;
        // The setters take the broken data as it is; IsValid is where it gets reported.
        EXPECT_FALSE(mesh.IsValid(&problem)) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(MeshTest, CopiesKeepTheGeometryButNotTheGpuCopy) {
    auto sphere = Primitives::CreateSphere();
    sphere->gpu().vao = 7;  // as if uploaded
    Mesh copy(*sphere);
    EXPECT_EQ(copy.vertices(), sphere->vertices());
    EXPECT_EQ(copy.triangles(), sphere->triangles());
    EXPECT_EQ(copy.gpu().vao, 0u);
}

}  // namespace
