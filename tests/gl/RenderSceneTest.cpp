/*
 * Draws small scenes with the real renderer and checks them by sampling pixels or counting draw
 * calls. The fixture's helpers build a camera and mesh objects; a test then runs Frames to have
 * them drawn, and calls Read or loads a screenshot into the same pixels, width and height that At
 * samples. WorldToScreenPoint turns a world position into the place to sample. A change to the
 * scene shows only after another frame and another read. The tests that resize the window put it
 * back to 540 x 960, because others sample fixed points.
 */
#include <gtest/gtest.h>
#include "platform/core/Log.h"
#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "GlFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Primitives.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

using namespace Pellmoor::Platform;

namespace {

// The channel must exceed both other colour channels by at least the margin; alpha and overall
// brightness do not count. With 0.15, (0.5, 0.3, 0.2) passes for red, since 0.5 is above 0.45,
// while (0.5, 0.4, 0.2) fails against 0.55. White and grey fail for every channel.
testing::AssertionResult Dominant(const Color& c, int channel, float margin = 0.15f) {
    const float v = c[channel];
    for (int i = 0; i < 3; ++i)
        if (i != channel && v < c[i] + margin)
            return testing::AssertionFailure() << "channel " << channel << " does not stand out in " << c;
    return testing::AssertionSuccess();
}

class RenderSceneTest : public GlFixture {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& lookAt, const Color& background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // The position comes first: LookAt turns the camera from where it stands at that moment.
        go->transform()->SetPosition(position);
        go->transform()->LookAt(lookAt);
        Camera* cam = go->AddComponent<Camera>();
        cam->backgroundColor = background;
        cam->fieldOfView = 60;
        return cam;
    }
    // The mesh name doubles as the object's name. The material is passed as a plain pointer, so it
    // has to outlive the drawing; Keep sees to that.
    GameObject* Make(const char* mesh, Material* material, const Vector3& position, const Vector3& scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetMeshName(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }
    // The vector holds pointers, so when it grows the materials themselves stay where they are and
    // the addresses handed out earlier remain valid.
    Material* Keep(std::unique_ptr<Material> m) {
        materials.push_back(std::move(m));
        return materials.back().get();
    }
    Material* Lit(const Color& c) {
        auto m = std::make_unique<Material>("Lit");
        m->SetColor(c);
        return Keep(std::move(m));
    }
    Material* Unlit(const Color& c) {
        auto m = std::make_unique<Material>("Unlit");
        m->SetColor(c);
        return Keep(std::move(m));
    }
    // Members are destroyed after TearDown has run, so the materials last through the fixture's
    // own cleanup.
    std::vector<std::unique_ptr<Material>> materials;
};

// The scene the game draws, in small: water, coloured toys, a floating ball
// with a blob shadow. The screenshot shows each colour where the camera puts it.
TEST_F(RenderSceneTest, ScreenshotShowsTheColoursWhereTheCameraPutsThem) {
    Camera* cam = MakeCamera({0, 9, -11}, {0, 0, 2}, Color(0.65f, 0.85f, 1.0f));
    auto water = std::make_unique<Material>("Water");
    water->SetColor("_WaterColor", Color(0.2f, 0.6f, 0.95f));
    Make("WaterPlane", Keep(std::move(water)), {0, 0, 0}, {6, 1, 6});
    GameObject* red = Make("Sphere", Lit(Color(0.95f, 0.15f, 0.15f)), {-3, 0.5f, 0});
    GameObject* yellow = Make("Cube", Lit(Color(1.0f, 0.85f, 0.1f)), {3, 0.5f, 0});
    GameObject* green = Make("Cylinder", Lit(Color(0.2f, 0.85f, 0.25f)), {1.5f, 0.5f, 5}, {1, 0.5f, 1});
    GameObject* ball = Make("Sphere", Lit(Color::white()), {0, 2.5f, 1});
    Frames(3);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("render-scene-" + std::to_string(::getpid()) + ".png")).string();
    // The request is carried out by a following frame, hence the Frames call before the file is
    // read.
    Renderer::RequestScreenshot(path);
    Frames(1);
    // Reading into the fixture's own pixels, width and height lets At sample the screenshot as it
    // would a frame from Read.
    ASSERT_TRUE(PngCodec::Read(path, pixels, width, height));
    std::filesystem::remove(path);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);

    EXPECT_TRUE(Dominant(At(cam->WorldToScreenPoint(red->transform()->position())), 0));
    // Sampled half a unit above the cube's centre, on the side the camera looks down on. Yellow
    // has two strong channels, so Dominant does not suit it; blue is held against green instead:
    // with green at 0.7, blue must stay below 0.42.
    const Color y = At(cam->WorldToScreenPoint(yellow->transform()->position() + Vector3{0, 0.5f, 0}));
    EXPECT_GT(y.r, 0.6f) << y;
    EXPECT_GT(y.g, 0.5f) << y;
    EXPECT_LT(y.b, y.g * 0.6f) << y;
    EXPECT_TRUE(Dominant(At(cam->WorldToScreenPoint(green->transform()->position())), 1));
    const Color white = At(cam->WorldToScreenPoint(ball->transform()->position()));
    // Pure white would add up to 3; 2.2 leaves room for shading.
    EXPECT_GT(white.r + white.g + white.b, 2.2f) << white;

    // Open water is blue; the water under the floating ball is darker.
    const Color open = At(cam->WorldToScreenPoint({-1.5f, 0, 3}));
    EXPECT_TRUE(Dominant(open, 2)) << open;
    // Straight below the ball, with the same x and z. The ball does not hide the point: the line
    // from the camera at (0, 9, -11) is at about z = -2.3 when it passes the ball's height of 2.5,
    // well in front of z = 1.
    const Color shadow = At(cam->WorldToScreenPoint({0, 0, 1}));
    EXPECT_TRUE(Dominant(shadow, 2)) << shadow;
    // Blue must still dominate but be weaker: the shadow darkens the water and does not paint over
    // it.
    EXPECT_LT(shadow.b, open.b - 0.05f) << shadow << " vs " << open;

    // Above the horizon the background shows; with no fog configured the
    // far water still reads as water.
    const Color sky = At({270, 955, 0});
    EXPECT_NEAR(sky.r, 0.65f, 0.02f);
    EXPECT_NEAR(sky.g, 0.85f, 0.02f);
    EXPECT_NEAR(sky.b, 1.0f, 0.02f);
}

TEST_F(RenderSceneTest, ScreenshotRowsRunFromTheTop) {
    // Upper half green, lower half red: a wide quad seen straight on.
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color(0, 1, 0));
    // Centred at y = -50 and 100 high, the quad ends at y = 0, level with the camera, so its edge
    // halves the screen.
    Make("Quad", Unlit(Color(1, 0, 0)), {0, -50, 0}, {100, 100, 1});
    Frames(2);
    Read();
    // A copy is needed because loading the screenshot overwrites pixels. The scene stands still,
    // so the frame drawn in between must match it byte for byte.
    std::vector<uint8_t> read = pixels;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("render-rows-" + std::to_string(::getpid()) + ".png")).string();
    Renderer::RequestScreenshot(path);
    Frames(1);
    ASSERT_TRUE(PngCodec::Read(path, pixels, width, height));
    std::filesystem::remove(path);
    EXPECT_EQ(pixels, read);
    EXPECT_TRUE(Dominant(At({270, 900, 0}), 1));  // top of the screen
    EXPECT_TRUE(Dominant(At({270, 60, 0}), 0));   // bottom
    EXPECT_EQ(pixels[0], 0);                       // first stored row is the top
    EXPECT_EQ(pixels[1], 255);
}

TEST_F(RenderSceneTest, RenderersSharingMeshAndMaterialAreInstanced) {
    // High enough to see the whole grid, which runs from -10 to 9.6 in x and z; a culled cube
    // could change the count.
    MakeCamera({0, 60, -1}, {0, 0, 0}, Color::black());
    Material* toy = Unlit(Color(1, 0.5f, 0));  // an unlit material casts no shadow
    // The remainder gives the column and the integer division the row, 50 of each.
    for (int i = 0; i < 2500; ++i)
        Make("Cube", toy, {(i % 50) * 0.4f - 10, 0, (i / 50) * 0.4f - 10}, {0.2f, 0.2f, 0.2f});
    Frames(2);
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 3);  // 1000 + 1000 + 500

    Material* other = Unlit(Color(0, 0.5f, 1));
    for (int i = 0; i < 10; ++i) Make("Sphere", other, {static_cast<float>(i), 1, 0});
    // All the copies lie in one place, as only their number matters: 1200 takes two calls, 1000 +
    // 200, and the ten spheres take one more.
    const std::vector<Matrix4x4> grid(1200, Matrix4x4::Translate({0, 2, 0}));
    Graphics::DrawMeshInstanced(Primitives::Get("Quad").get(), other, grid);
    Frames(1);
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 3 + 1 + 2);

    // Shadow casters add their blob shadows, also instanced.
    Material* lit = Lit(Color::white());
    for (int i = 0; i < 1500; ++i)
        Make("Sphere", lit, {(i % 30) * 0.5f - 7.5f, 3, (i / 30) * 0.4f - 10}, {0.3f, 0.3f, 0.3f});
    Frames(1);
    // 3 for the cubes, 1 for the ten spheres, 2 for the lit spheres (1000 + 500) and 2 for their
    // shadows. The lit spheres share a mesh with the ten but not the material, so they are not
    // batched together.
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 3 + 1 + 2 + 2);  // the queued quads were for one frame only
}

TEST_F(RenderSceneTest, ObjectsOutsideTheViewAreNotDrawn) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
    Material* m = Unlit(Color::white());
    Make("Cube", m, {0, 0, 0});
    Make("Sphere", m, {0, 0, -20});  // behind the camera
    Make("Torus", m, {500, 0, 0});   // far off to the side
    Frames(2);
    // The three meshes differ and cannot share a call, so an object wrongly kept would raise the
    // count to 2 or 3.
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 1);
}

TEST_F(RenderSceneTest, InstanceColoursTintEachCopy) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
    const Matrix4x4 matrices[2] = {Matrix4x4::TRS({-2, 0, 0}, Quaternion::identity(), {2, 2, 2}),
                                   Matrix4x4::TRS({2, 0, 0}, Quaternion::identity(), {2, 2, 2})};
    const Color colors[2] = {Color(1, 0, 0), Color(0, 0, 1)};
    // White leaves the instance colours unchanged, which allows the strict margin of 0.8 below.
    Material* white = Unlit(Color::white());
    Graphics::DrawMeshInstanced(Primitives::Get("Quad").get(), white, matrices, 2, colors);
    // Exactly one frame: the queued instances are drawn once, and a second frame would be empty.
    Frames(1);
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 1);
    Read();
    EXPECT_TRUE(Dominant(At(cam->WorldToScreenPoint({-2, 0, 0})), 0, 0.8f));
    EXPECT_TRUE(Dominant(At(cam->WorldToScreenPoint({2, 0, 0})), 2, 0.8f));
    EXPECT_LT(At(cam->WorldToScreenPoint({0, 0, 0})).r, 0.05f);  // the gap between them
}

TEST_F(RenderSceneTest, CullingMaskLeavesOutOtherLayers) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
    GameObject* quad = Make("Quad", Unlit(Color::white()), {0, 0, 0}, {4, 4, 1});
    quad->SetLayer(Layers::NameToLayer("UI"));
    // Clears just the bit of the "UI" layer. The later -1 has all bits set and brings the quad
    // back without touching the object.
    cam->cullingMask = ~(1 << Layers::NameToLayer("UI"));
    Frames(2);
    Read();
    EXPECT_LT(At({270, 480, 0}).r, 0.05f);
    cam->cullingMask = -1;
    Frames(1);
    Read();
    EXPECT_GT(At({270, 480, 0}).r, 0.95f);
}

TEST_F(RenderSceneTest, MirroredAndTransparentObjectsDrawTheirFrontFaces) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 1));
    // A negative scale flips the winding; the cube must not turn inside out.
    Make("Cube", Unlit(Color(0, 1, 0)), {-2, 0, 0}, {-1.5f, 1.5f, 1.5f});
    auto glass = std::make_unique<Material>("Unlit");
    glass->SetColor(Color(1, 0, 0, 0.5f));
    glass->SetRenderQueue(3000);
    Make("Quad", Keep(std::move(glass)), {2, 0, 0}, {2, 2, 1});
    Frames(2);
    Read();
    EXPECT_TRUE(Dominant(At(cam->WorldToScreenPoint({-2, 0, 0})), 1, 0.8f));
    // Half red over the blue background: red is 1 * 0.5 + 0 * 0.5 and blue 0 * 0.5 + 1 * 0.5.
    // Drawn without blending, the quad would give 1 and 0.
    const Color blended = At(cam->WorldToScreenPoint({2, 0, 0}));
    EXPECT_NEAR(blended.r, 0.5f, 0.03f);
    EXPECT_NEAR(blended.b, 0.5f, 0.03f);
}

TEST_F(RenderSceneTest, ChangedRuntimeMeshesAreUploadedAgain) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
    auto mesh = std::make_shared<Mesh>("Triangle");
    mesh->SetVertices({{-3, -1, 0}, {-3, 1, 0}, {-1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});  // clockwise as the camera sees it
    // The object stays at the origin, so the vertex coordinates are also the world positions
    // sampled below.
    GameObject* go = GameObject::Create("Runtime");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Unlit(Color::white()));
    Frames(2);
    Read();
    EXPECT_GT(At(cam->WorldToScreenPoint({-2.5f, 0, 0})).r, 0.95f);
    EXPECT_LT(At(cam->WorldToScreenPoint({2.5f, 0, 0})).r, 0.05f);

    // Only the vertices change; the indices are kept. The new points run in the same order, lower
    // left, upper left, right tip, so the triangle still faces the camera.
    mesh->SetVertices({{1, -1, 0}, {1, 1, 0}, {3, 0, 0}});
    Frames(1);
    Read();
    // The old place must have gone dark too: the new vertices replace the earlier ones and do not
    // add a second triangle.
    EXPECT_LT(At(cam->WorldToScreenPoint({-2.5f, 0, 0})).r, 0.05f);
    EXPECT_GT(At(cam->WorldToScreenPoint({1.5f, 0, 0})).r, 0.95f);
}

TEST_F(RenderSceneTest, ParticlesAndTrailsAreDrawn) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
    GameObject* fx = GameObject::Create("Fx");
    fx->transform()->SetPosition({-2, 0, 0});
    ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
    // With no rate, speed or radius, the five particles emitted by hand all stay at the object's
    // position, which makes the sample point certain.
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->shapeRadius = 0;
    ps->startSize = {1.5f, 1.5f};
    ps->SetStartColor(Color(1, 1, 0, 1));
    ps->Emit(5);

    GameObject* toy = GameObject::Create("Toy");
    TrailRenderer* trail = toy->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.6f;
    trail->startColor = trail->endColor = Color(0, 1, 1, 1);
    trail->minVertexDistance = 0.1f;
    // The trail needs a frame per step to see the toy move. Each step of 0.3 exceeds the minimum
    // distance of 0.1, and the ribbon ends up along y = 2 from x = 1 to x = 4.
    for (int i = 0; i <= 10; ++i) {
        toy->transform()->SetPosition({1 + 0.3f * i, 2, 0});
        Frames(1);
    }
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 2);  // one batch per system, one per trail material
    Read();
    const Color spark = At(cam->WorldToScreenPoint({-2, 0, 0}));
    EXPECT_GT(spark.r, 0.8f) << spark;
    EXPECT_GT(spark.g, 0.8f) << spark;
    EXPECT_LT(spark.b, 0.2f) << spark;
    const Color ribbon = At(cam->WorldToScreenPoint({2.5f, 2, 0}));
    EXPECT_GT(ribbon.g, 0.6f) << ribbon;
    EXPECT_GT(ribbon.b, 0.6f) << ribbon;
    EXPECT_LT(ribbon.r, 0.2f) << ribbon;
    // The ribbon is 0.6 wide and reaches only from 1.7 to 2.3 in y.
    EXPECT_LT(At(cam->WorldToScreenPoint({2.5f, 3.5f, 0})).g, 0.05f);  // nothing above the ribbon
}

TEST_F(RenderSceneTest, TheFrameFollowsTheWindowSize) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color(1, 0, 1));
    ASSERT_TRUE(Window::Open(300, 400, "test_gl"));
    Frames(2);
    Read();
    // Compared with the size the window reports, not with the 300 x 400 asked for.
    EXPECT_EQ(width, Window::Get()->width());
    EXPECT_EQ(height, Window::Get()->height());
    EXPECT_EQ(Camera::main()->pixelWidth(), width);
    ASSERT_TRUE(Window::Open(540, 960, "test_gl"));
    Frames(1);
    Read();
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
}

TEST_F(RenderSceneTest, AWindowLargerThanTheDisplayIsFittedToIt) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color(1, 0, 1));
    LogCapture log;
    ASSERT_TRUE(Window::Open(16384, 16384, "test_gl"));
    // Several frames, so that an error logged on each of them would show in the count.
    Frames(3);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_LE(Window::Get()->windowWidth(), usable.w);
    EXPECT_LE(Window::Get()->windowHeight(), usable.h);
    // The request was square, so equal sides show that both were reduced by the same factor and
    // not each cut to the display.
    EXPECT_EQ(Window::Get()->windowWidth(), Window::Get()->windowHeight()) << "the shape is kept";
    EXPECT_EQ(log.ErrorCount(), 0u) << "no error, and none every frame";
    ASSERT_TRUE(Window::Open(540, 960, "test_gl"));
}

}  // namespace
