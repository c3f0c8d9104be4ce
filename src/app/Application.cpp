#include "app/Application.h"

#include <SDL.h>

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "services/ServicesModule.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
constexpr const char* kLaunchScene = "ApplicationLaunch";
constexpr const char* kStoreFile = "profile.db";
}  // namespace

Application::Application(CommandLine options) : _options(std::move(options)) {}

Application::~Application() { TearDown(); }

std::string Application::ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (char* pref = SDL_GetPrefPath("Pellmoor", "Splashfin")) {
        std::string dir(pref);
        SDL_free(pref);
        return dir;
    }
    return ".";
}

void Application::RegisterTypes() { ServicesModule::Register(); }

bool Application::SetUp() {
    if (_options.seed)
        Random::InitState(*_options.seed);
    else
        Random::SeedFromEntropy();

    std::string assets = Assets::DefaultRoot();
    if (!std::filesystem::is_directory(assets)) {
        Log::Error("the game's content folder was not found (" + assets + "); set SPLASHFIN_ASSETS");
        return false;
    }
    Assets::SetRoot(assets);
    TextResources::SetRoot((std::filesystem::path(assets) / "text").string());

    std::string dataDir = ResolveDataDir(_options.dataDir);
    _store = std::shared_ptr<KeyValueStore>(
        SqliteKeyValueStore::OpenOrFallback((std::filesystem::path(dataDir) / kStoreFile).string()).release());
    KeyValueStore::SetCurrent(_store);

    RegisterTypes();

    Engine& engine = Engine::Get();
    if (_options.headless)
        engine.UseVirtualClock(60.0f);
    else
        engine.UseRealClock();
    _setUp = true;
    return true;
}

void Application::TearDown() {
    if (!_setUp) return;
    _setUp = false;
    World::Get().BroadcastQuit();
    if (_store) _store->Save();
    World::Reset();
    Assets::Reset();
    KeyValueStore::SetCurrent(nullptr);
    _store.reset();
}

int Application::Run() {
    if (!SetUp()) return 1;
    if (!SceneManager::LoadSceneNow(kLaunchScene)) {
        Log::Error("cannot start: the launch scene is missing");
        return 1;
    }
    Engine& engine = Engine::Get();
    long long frame = 0;
    while (!engine.quitRequested()) {
        if (_options.frames >= 0 && frame >= _options.frames) break;
        engine.Step();
        ++frame;
        if (!SceneManager::lastFailure().empty()) {
            Log::Error("cannot go on: scene '" + SceneManager::lastFailure() + "' could not be loaded");
            return 1;
        }
    }
    TearDown();
    return 0;
}

}  // namespace Pellmoor::Splashfin
