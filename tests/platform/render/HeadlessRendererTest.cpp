/*
 * Runs scenes with no window or graphics context and checks that their logic still advances while
 * the draw count stays at zero. The fixture's Frames steps the engine; the cases then look at
 * particle and trail counts, the renderer's static results and the errors gathered by a
 * LogCapture. Requests that need a picture must fail through a return value or a logged error.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "render/RenderFixture.h"

using namespace Pellmoor::Platform;

namespace {

class HeadlessRendererTest : public RenderFixture {};

// A scene with every kind of drawable runs headless: nothing is drawn, the
// logic goes on.
TEST_F(HeadlessRendererTest, ScenesRunWithoutWindowOrContext) {
    EXPECT_EQ(Window::Get(), nullptr);
    EXPECT_EQ(Window::contextGeneration(), 0u);
    ASSERT_NE(Renderer::Get(), nullptr);
    EXPECT_FALSE(Renderer::Get()->drawing());

    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* toy = GameObject::Create("Toy");
    toy->AddComponent<MeshFilter>()->SetMeshName("Torus");
    toy->AddComponent<MeshRenderer>();
    toy->AddComponent<TrailRenderer>();
    ParticleSystem* ps = toy->AddComponent<ParticleSystem>();
    ps->rateOverTime = 50;
    Material material("Lit");
    const Matrix4x4 matrices[2] = {Matrix4x4::identity(), Matrix4x4::Translate({1, 0, 0})};

    LogCapture capture;
    // Moving one unit per frame gives the trail new points to record. The instanced draw is queued
    // before each frame so that the frame has to consume it without a context.
    for (int i = 0; i < 20; ++i) {
        toy->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Graphics::DrawMeshInstanced(Primitives::Get("Cube").get(), &material, matrices, 2);
        Frames(1);
    }
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_GT(toy->GetComponent<TrailRenderer>()->positionCount(), 1);
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 0);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(Renderer::ReadPixels(pixels, w, h));
}

TEST_F(HeadlessRendererTest, ScreenshotsAreRefusedWithAMessage) {
    // The capture opens before the request, so the error counts whether it is logged at the
    // request or during the frame.
    LogCapture capture;
    Renderer::RequestScreenshot("/tmp/never-written.png");
    Frames(1);
    EXPECT_TRUE(capture.ContainsError("never-written.png"));
}

TEST_F(HeadlessRendererTest, InstallingAgainAfterAResetKeepsOneRenderer) {
    Renderer* first = Renderer::Get();
    Engine::Get().Reset();
    RenderModule::Install(true);
    // Same pointer as before the reset: a second install must not leave the scene with another
    // renderer, and frames must still run afterwards.
    EXPECT_EQ(Renderer::Get(), first);
    Frames(3);
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 0);
}

}  // namespace
