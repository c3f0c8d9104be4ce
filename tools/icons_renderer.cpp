// Renders the shop icon of every skin from its accessory model.
//
//   icons_renderer [WORK_DIR] [SIZE]
//
// Runs the "IconsStudio" scene in a window of SIZE x SIZE pixels (128 unless
// given) with WORK_DIR (the current folder unless given) as the working
// folder, where IconsRenderer makes a new numbered folder (Screenshots,
// Screenshots1, …) and writes "<skin id, 8 digits>.png" files into it. The
// folder written is printed on standard output. scripts/update-skin-icons
// copies it into assets/icons/skins, the icons the game ships.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextResources.h"
#include "world/IconsRenderer.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

int main(int argc, char** argv) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: icons_renderer [WORK_DIR] [SIZE]\n");
        return 2;
    }
    const std::string assets = std::filesystem::absolute(Assets::DefaultRoot()).string();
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
    Assets::SetRoot(assets);
    TextResources::SetRoot((std::filesystem::path(assets) / "text").string());
    Application::RegisterTypes();
    if (!Application::InstallSystems(false, size, size)) {
        Log::Error("icons_renderer: no window could be opened (run under xvfb-run)");
        return 1;
    }
    Engine& engine = Engine::Get();
    engine.UseRealClock();
    if (!SceneManager::LoadSceneNow("IconsStudio")) return 1;
    IconsRenderer* renderer = nullptr;
    for (long frame = 0; frame < 20000 && !engine.quitRequested(); ++frame) {
        engine.Step();
        if (!renderer)
            if (GameObject* icons = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->Find("Icons") : nullptr) renderer = icons->GetComponent<IconsRenderer>();
        if (renderer && renderer->IsDone()) break;
    }
    if (!renderer || !renderer->IsDone()) {
        Log::Error("icons_renderer: the icons were not finished");
        return 1;
    }
    std::printf("%s\n", std::filesystem::absolute(renderer->GetRealOutputFolder()).string().c_str());
    return renderer->GetWrittenFiles().empty() ? 1 : 0;
}
