// Cost of reloading the main scene between matches: the screen flow asks
// for a fresh "Main" after every results screen, so the old scene is
// destroyed, the scene document is turned into objects again, and the first
// frame runs the Starts, which set the level up (the level template, its toy
// grid, the ducks). Measured per reload, with the phases as counters:
// destroy_ms (the old scene goes), build_ms (reading the document, building
// its objects, placing and waking them) and start_ms (the first frame).
// The argument is the profile's level: 28 has the most ducks (seven), the
// heaviest set-up; 1 is the first level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/TweenModule.h"
#include "services/AnalyticsEventFile.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void FreshEngine() {
    Engine::Get().Reset();
    Engine::Get().UseVirtualClock(50.0f);
    SceneManager::ClearListeners();
    World::Reset();
    Assets::Reset();
    PhysicsModule::Shutdown();
    PhysicsModule::Install();
    TweenModule::Install(true);
    // Every folder's types, as the program registers them: the main scene
    // names components from all of them.
    Application::RegisterTypes();
    Assets::SetRoot(Assets::DefaultRoot());
    AnalyticsEventFile::SetDataDirectory("");
    Log::SetConsoleInfo(false);
}

void BM_ReloadMainScene(benchmark::State& state) {
    FreshEngine();
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetInt("current_win", static_cast<int>(state.range(0)));
    KeyValueStore::SetCurrent(store);
    Random::InitState(11);
    // The first load of the run (content read for the first time) is not timed.
    SceneManager::LoadSceneNow("Main");
    Engine::Get().Step();
    Engine::Get().Step();
    double destroy = 0, build = 0, start = 0;
    int64_t reloads = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        World::Get().BeginScene("Between");
        const Clock::time_point t1 = Clock::now();
        SceneManager::LoadSceneNow("Main");
        const Clock::time_point t2 = Clock::now();
        Engine::Get().Step();
        destroy += std::chrono::duration<double>(t1 - t0).count();
        build += std::chrono::duration<double>(t2 - t1).count();
        start += Since(t2);
        ++reloads;
        state.PauseTiming();
        Engine::Get().Step();  // a second frame, as the lobby would draw
        state.ResumeTiming();
    }
    const double n = static_cast<double>(reloads);
    state.counters["destroy_ms"] = destroy * 1e3 / n;
    state.counters["build_ms"] = build * 1e3 / n;
    state.counters["start_ms"] = start * 1e3 / n;
    state.counters["objects"] = static_cast<double>(World::Get().objectCount());
    SceneManager::ClearListeners();
    World::Reset();
    Assets::Reset();
    PhysicsModule::Shutdown();
    Engine::Get().Reset();
}
BENCHMARK(BM_ReloadMainScene)->ArgName("level")->Arg(1)->Arg(28)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the reload no longer pays: reading and parsing the main scene's
// document (the reload above builds from the form parsed at the first load).
void BM_ParseMainSceneDocument(benchmark::State& state) {
    FreshEngine();
    std::string text, file;
    if (!Assets::ReadScene("Main", text, file)) {
        state.SkipWithError("no main scene");
        return;
    }
    for (auto _ : state) {
        Assets::ReadScene("Main", text, file);
        benchmark::DoNotOptimize(ContentLoader::ParseDocument(text, file));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseMainSceneDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
