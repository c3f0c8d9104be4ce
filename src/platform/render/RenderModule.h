#pragma once
#include <string>

namespace Pellmoor::Platform {

// The rendering part of the engine: window, renderer and the components
// content can name (Camera, MeshFilter, MeshRenderer, ParticleSystem,
// TrailRenderer) plus the Material asset type.
class RenderModule {
public:
    // Makes the types known by name to the content.
    static void Register();
    // Adds the window and renderer systems to the engine (again after
    // Engine::Reset; an open window is kept). Not headless, it opens the
    // window first; when that fails it logs why and runs headless. Returns
    // true when frames are drawn into a window.
    static bool Install(bool headless, int width = 540, int height = 960, const std::string& title = "Splashfin");
    // Removes the systems and closes the window.
    static void Shutdown();
};

}  // namespace Pellmoor::Platform
