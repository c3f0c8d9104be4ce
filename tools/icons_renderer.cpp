// Renders the shop icon of every skin from its accessory model, or the
// program's own icon from the plain duck.
//
//   icons_renderer [WORK_DIR] [SIZE]
//   icons_renderer --app-icon OUT_DIR
//
// Runs the "IconsStudio" scene in a window of SIZE x SIZE pixels (128 unless
// given) with WORK_DIR (the current folder unless given) as the working
// folder, where IconsRenderer makes a new numbered folder (Screenshots,
// Screenshots1, …) and writes "<skin id, 8 digits>.png" files into it. The
// folder written is printed on standard output. scripts/update-skin-icons
// copies it into assets/icons/skins, the icons the game ships.
//
// --app-icon runs the "AppIconStudio" scene (the plain duck, whole, on a
// transparent background) at 512 x 512 in a fresh folder under OUT_DIR and
// writes OUT_DIR/<size>.png in the desktop's icon sizes, each shrunk from
// that one frame. scripts/update-app-icons installs them in dist/icons.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextResources.h"
#include "world/IconsRenderer.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The sizes of the desktop's hicolor icon theme that the program ships.
constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kAppIconFrame = 512;

// Runs `scene` until its IconsRenderer is done; the renderer or null.
IconsRenderer* RunStudio(const char* scene) {
    Engine& engine = Engine::Get();
    engine.UseRealClock();
    if (!SceneManager::LoadSceneNow(scene)) return nullptr;
    IconsRenderer* renderer = nullptr;
    for (long frame = 0; frame < 20000 && !engine.quitRequested(); ++frame) {
        engine.Step();
        if (!renderer)
            if (GameObject* icons = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->Find("Icons") : nullptr) renderer = icons->GetComponent<IconsRenderer>();
        if (renderer && renderer->IsDone()) break;
    }
    if (!renderer || !renderer->IsDone()) {
        Log::Error("icons_renderer: the icons were not finished");
        return nullptr;
    }
    return renderer;
}

bool Start(const std::string& assets, int size) {
    Assets::SetRoot(assets);
    TextResources::SetRoot((std::filesystem::path(assets) / "text").string());
    Application::RegisterTypes();
    if (!Application::InstallSystems(false, size, size)) {
        Log::Error("icons_renderer: no window could be opened (run under xvfb-run)");
        return false;
    }
    return true;
}

int AppIcon(const std::string& assets, const std::filesystem::path& out) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::filesystem::path outDir = std::filesystem::absolute(out, ec);
    std::filesystem::current_path(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "icons_renderer: cannot work in %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    if (!Start(assets, kAppIconFrame)) return 1;
    IconsRenderer* renderer = RunStudio("AppIconStudio");
    if (!renderer || renderer->GetWrittenFiles().size() != 1) return 1;
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    if (!PngCodec::Read(renderer->GetWrittenFiles()[0], frame, w, h) || w != h) {
        Log::Error("icons_renderer: the duck's frame could not be read back");
        return 1;
    }
    for (int size : kAppIconSizes) {
        const std::string file = (outDir / (std::to_string(size) + ".png")).string();
        if (!PngCodec::Write(file, size == w ? frame : IconsRenderer::Downscale(frame, w, h, size), size, size)) {
            Log::Error("icons_renderer: cannot write " + file);
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = std::filesystem::absolute(Assets::DefaultRoot()).string();
    if (argc >= 2 && std::string(argv[1]) == "--app-icon") {
        if (argc != 3) {
            std::fprintf(stderr, "usage: icons_renderer --app-icon OUT_DIR\n");
            return 2;
        }
        return AppIcon(assets, argv[2]);
    }
    if (argc > 3) {
        std::fprintf(stderr, "usage: icons_renderer [WORK_DIR] [SIZE]\n       icons_renderer --app-icon OUT_DIR\n");
        return 2;
    }
    int size = 128;
    if (argc > 2) {
        size = std::atoi(argv[2]);
        if (size < 32 || size > 2048) {
            std::fprintf(stderr, "icons_renderer: SIZE must be 32 … 2048\n");
            return 2;
        }
    }
    if (argc > 1) {
        std::error_code ec;
        std::filesystem::create_directories(argv[1], ec);
        std::filesystem::current_path(argv[1], ec);
        if (ec) {
            std::fprintf(stderr, "icons_renderer: cannot work in %s: %s\n", argv[1], ec.message().c_str());
            return 1;
        }
    }
    if (!Start(assets, size)) return 1;
    IconsRenderer* renderer = RunStudio("IconsStudio");
    if (!renderer) return 1;
    std::printf("%s\n", std::filesystem::absolute(renderer->GetRealOutputFolder()).string().c_str());
    return renderer->GetWrittenFiles().empty() ? 1 : 0;
}
