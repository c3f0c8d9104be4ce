#include "app/Application.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "app/AutoplayDirector.h"
#include "app/ScreenOpener.h"
#include "app/StartupReport.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "platform/render/Window.h"
#include "bots/BotsModule.h"
#include "core/CoreModule.h"
#include "match/MatchModule.h"
#include "match/MatchSetupReport.h"
#include "platform/anim/AnimationModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/input/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"
#include "progress/ProgressModule.h"
#include "services/ServicesModule.h"
#include "ui/ScreensModule.h"
#include "world/WorldModule.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
constexpr const char* kLaunchScene = "ApplicationLaunch";
constexpr const char* kStoreFile = "profile.db";
// The community's controller database, when the player puts a copy in the data folder.
constexpr const char* kControllerMappings = "gamecontrollerdb.txt";
}  // namespace

void Application::LoadControllerMappings(const std::string& dataDir) {
    const std::string file = (std::filesystem::path(dataDir) / kControllerMappings).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        Log::Warning("controller mappings in " + file + " could not be read: " + SDL_GetError());
    else
        Log::Info("controller mappings: " + std::to_string(added) + " from " + file);
}

Application::Application(CommandLine options) : _options(std::move(options)) {}

Application::~Application() { TearDown(); }

std::string Application::ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    // SDL joins XDG_DATA_HOME and the game's folder as they stand, so an
    // empty value would put the profile under "/". The XDG base-directory
    // rules treat an empty or relative value as unset, which makes SDL fall
    // back to ~/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') unsetenv("XDG_DATA_HOME");
    if (char* pref = SDL_GetPrefPath("Pellmoor", "Splashfin")) {
        std::string dir(pref);
        SDL_free(pref);
        return dir;
    }
    return ".";
}

void Application::RegisterTypes() {
    PhysicsModule::Register();
    RenderModule::Register();
    UiModule::Register();
    TweenModule::Register();
    AnimationModule::Register();
    AudioModule::Register();
    CoreModule::Register();
    MatchModule::Register();
    BotsModule::Register();
    ProgressModule::Register();
    WorldModule::Register();
    ScreensModule::Register();
    ServicesModule::Register();
}

bool Application::InstallSystems(bool headless, int width, int height) {
    PhysicsModule::Install();
    bool windowed = RenderModule::Install(headless, width, height, "Splashfin");
    bool presentHeadless = headless || !windowed;
    if (presentHeadless) {
        // Without a window, cameras and the UI agree on one virtual screen.
        Display::SetSize(width, height);
        Camera::SetVirtualScreenSize(width, height);
    }
    UiModule::Install(presentHeadless);
    TweenModule::Install(presentHeadless);
    AnimationModule::Install(presentHeadless);
    AudioModule::Install(presentHeadless);
    return windowed;
}

bool Application::SetUp() {
    // Past a file-size limit (ulimit -f) the kernel would end the process with
    // SIGXFSZ and no word. Ignored, the write fails with EFBIG instead, and the
    // profile store reports the failed save and keeps the progress in memory.
    std::signal(SIGXFSZ, SIG_IGN);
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

    AnalyticsManager::SetDataDirectory(dataDir);
    std::string lang = _options.lang;  // codes are upper case; "ru" is taken as "RU"
    for (char& ch : lang) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // An unknown code is reported (once) by the override itself.
    if (!lang.empty()) LocalizationManager::SetLanguageOverride(lang);

    try {
        RegisterTypes();
    } catch (const std::logic_error& e) {
        // Two types under one name: content could not tell them apart.
        Log::Error(e.what());
        return false;
    }
    // Linked shader programs are kept beside the profile: a second start
    // skips compiling them.
    ProgramBinaryCache::SetDirectory(_options.headless ? std::string() : dataDir);
    bool windowed = InstallSystems(_options.headless, _options.windowWidth, _options.windowHeight);
    if (!_options.headless && !windowed) {
        Log::Error("no window could be opened (is there a display?); run with --headless");
        return false;
    }
    // Nothing is shown without a window: the presentation-only work rests.
    Presentation::SetShown(windowed);
    if (windowed && Window::Get()) WindowPlacement::Restore(*_store, *Window::Get(), _options.windowGiven);
    if (windowed && Window::Get()) WindowIcon::Apply(*Window::Get());
    if (windowed) LoadControllerMappings(dataDir);
    // Headless runs print the set-up of the level once it is built.
    MatchSetupReport::SetEnabled(_options.headless && _printReports);
    if (_options.headless) {
        // Nothing leaves the machine from a headless run: addresses are only logged.
        UrlOpener::SetOpener([](const std::string& url) {
            Log::Info("open url: " + url);
            return true;
        });
    }

    if (_options.clockOffsetHours != 0.0) {
        const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<3600>>(_options.clockOffsetHours));
        Device::SetUtcClock([offset] { return std::chrono::system_clock::now() + offset; });
    }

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
    if (_store && Window::Get()) WindowPlacement::Remember(*_store, *Window::Get());
    if (_options.clockOffsetHours != 0.0) Device::SetUtcClock(nullptr);
    if (_store) _store->Save();
    World::Reset();
    Assets::Reset();
    AudioModule::Shutdown();
    RenderModule::Shutdown();
    PhysicsModule::Shutdown();
    Engine::Get().Reset();
    Presentation::SetShown(true);
    KeyValueStore::SetCurrent(nullptr);
    _store.reset();
}

int Application::Run() {
    std::optional<StartupReport> startup;
    if (_options.timings) startup.emplace(true);
    if (!SetUp()) return 1;
    if (!SceneManager::LoadSceneNow(kLaunchScene)) {
        Log::Error("cannot start: the launch scene is missing");
        return 1;
    }
    Engine& engine = Engine::Get();
    long long frames = _options.frames;
    // The screenshot is of the run's last frame, however long the run is. A
    // headless run that nothing else ends (no --frames, no --autoplay) stops
    // after 120 frames so that it ends at all.
    if (!_options.screenshot.empty() && frames < 0 && _options.headless && !_options.autoplay) frames = 120;
    bool screenshotTaken = false;
    long long frame = 0;
    std::unique_ptr<AutoplayDirector> autoplay;
    if (_options.autoplay) {
        autoplay = std::make_unique<AutoplayDirector>(_options.matches, _printReports);
        autoplay->SetMatchObserver(_matchObserver);
    }
    std::optional<ScreenOpener> opener;
    if (_options.openScreen) opener.emplace(*_options.openScreen);
    while (!engine.quitRequested()) {
        if (frames >= 0 && frame >= frames) break;
        if (!_options.screenshot.empty() && frame == frames - 1) {
            Renderer::RequestScreenshot(_options.screenshot);
            screenshotTaken = true;
        }
        engine.Step();
        ++frame;
        if (startup) startup->AfterFrame();
        if (opener) opener->AfterFrame();
        if (autoplay) autoplay->AfterFrame();
        if (!SceneManager::lastFailure().empty()) {
            Log::Error("cannot go on: scene '" + SceneManager::lastFailure() + "' could not be loaded");
            return 1;
        }
    }
    // The run ended on its own (the window closed, the matches are played):
    // one more frame draws the picture of where it ended.
    if (!_options.screenshot.empty() && !screenshotTaken) {
        Renderer::RequestScreenshot(_options.screenshot);
        engine.Step();
    }
    if (autoplay) _summaries = autoplay->Summaries();
    autoplay.reset();
    TearDown();
    return 0;
}

}  // namespace Pellmoor::Splashfin
