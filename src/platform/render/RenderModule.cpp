/*
 * Starts and stops the rendering side of the engine: the window is opened first because the
 * renderer is installed headless whenever no window came up, and shutdown runs in the reverse
 * order.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

void RenderModule::Register() {
    TypeOf<Camera>();
    TypeOf<Material>();
    TypeOf<MeshFilter>();
    TypeOf<MeshRenderer>();
    TypeOf<ParticleSystem>();
    TypeOf<TrailRenderer>();
}

bool RenderModule::Install(bool headless, int width, int height, const std::string& title) {
    Register();
    bool windowed = false;
    if (headless) Window::Close();
    if (!headless) {
        windowed = Window::Open(width, height, title);
        if (!windowed) Log::Error("renderer: no window could be opened; running without drawing");
    }
    if (Window* w = Window::Get(); w && windowed) Engine::Get().AddSystem(w);
    Renderer::Install(!windowed);
    // A window can open and the shaders still fail to build, so the renderer is asked as well.
    return windowed && Renderer::Get()->drawing();
}

void RenderModule::Shutdown() {
    // The renderer goes while the window is still open, because its GL objects need a context to
    // be freed in.
    Renderer::Uninstall();
    Window::Close();
}

}  // namespace Pellmoor::Platform
