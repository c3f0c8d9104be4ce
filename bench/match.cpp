// Cost of the arena match's physics step. One step is every FixedUpdate of
// the scene (the ducks' moves and their hit reports, the match driver's toy
// pickups and collision resolution, growth, the camera follower) plus the
// physics world's step and its callbacks; it is timed from the first
// FixedUpdate to the end of the physics step, per frame of the virtual clock
// at 50 fps (one fixed step per frame).
//
// BM_MatchStep/10 is a full level of the shipped content (the level with the
// most ducks, kLargestLevel: its toy grid, its foam field, the main scene)
// with the match running and every duck swimming in a circle of its own; the
// level is built again (untimed) when a duck is knocked out and every 500
// steps, so the grid stays full. foam:0 takes the level's foam away before
// the match, to show what the foam costs.
// BM_MatchStep/100 is an arena built in code: 100 ducks of the shipped
// templates 40 units apart, on a 460 x 460 water with a 2-unit grid of
// 50,176 toys (the toy field only needs the toy component, so the grid's
// toys carry nothing else); it is built again every 500 steps as well. The
// step should grow with its work (sweeps per duck, own toys).
// BM_ArenaStep/agents builds such arenas at two sizes of the same density
// (10 ducks 8 units apart among 21 x 21 toys, and the 100 above).
// BM_WholeMatch plays whole matches through the program's headless autoplay
// (the real main scene with its screens, a bot brain on the player's duck,
// the results screen and the reload into the next match) from a fresh
// profile, so on the early levels, and reports simulated match seconds per
// wall-clock second of the match itself ("realtime_x") and of the whole run
// with start-up and results ("with_startup_x"); "cpu_realtime_x" is the
// match against the thread's processor time, which a busy machine does not
// lower. BM_LevelMatch/level does the same from a profile stored at that level.
// BM_ToyPickups times the toy field's check alone, ducks standing still.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include <unistd.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "core/CoreModule.h"
#include "match/DMGameController.h"
#include "match/DMSkinsController.h"
#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/GridSpawner.h"
#include "match/InputControls.h"
#include "match/JoystickHandler.h"
#include "match/MoveableBody.h"
#include "match/TemplatesList.h"
#include "match/ToysController.h"
#include "platform/anim/AnimationModule.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
#include "services/AnalyticsEventFile.h"
#include "services/ServicesModule.h"
#include "ui/DeathMatchUIController.h"
#include "world/FoamController.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_stepStart;
double g_stepSeconds = 0;

// Opens the step: the first FixedUpdate of every step.
class StepStart : public Behaviour {
    PELLMOOR_OBJECT(StepStart, Behaviour)
public:
    static void Reflect(TypeBuilder<StepStart>& t) { t.ExecutionOrder(-1000000); }
    void FixedUpdate() override { g_stepStart = Clock::now(); }
};

// Closes it: after the physics world's step.
class StepEnd : public EngineSystem {
public:
    int SystemOrder() const override { return 1000000; }
    void OnPhysicsStep(float) override {
        g_stepSeconds += std::chrono::duration<double>(Clock::now() - g_stepStart).count();
    }
} g_stepEnd;

// Swims its duck in a circle: the heading turns at `turnRate` radians a second.
class CircleSteer : public Behaviour {
    PELLMOOR_OBJECT(CircleSteer, Behaviour)
public:
    InputControls* input = nullptr;
    float phase = 0;
    float turnRate = 1.5f;
    void Update() override {
        if (!input) return;
        const float a = phase + turnRate * Time::time();
        input->SetAxis(std::sin(a), std::cos(a));
    }
};

// What the match driver does every physics step, for the arena built in code.
class FieldDriver : public Behaviour {
    PELLMOOR_OBJECT(FieldDriver, Behaviour)
public:
    ToysController* toys = nullptr;
    DeathMatchController* registry = nullptr;
    void FixedUpdate() override {
        toys->CheckCollisions();
        registry->UpdateCollisions();
    }
};

std::vector<std::unique_ptr<InputControls>> g_inputs;

void FreshEngine() {
    Engine::Get().Reset();
    Engine::Get().UseVirtualClock(50.0f);
    SceneManager::ClearListeners();
    World::Reset();
    Assets::Reset();
    PhysicsModule::Shutdown();
    PhysicsModule::Install();
    TweenModule::Install(true);
    RenderModule::Register();
    AnimationModule::Register();
    UiModule::Register();
    CoreModule::Register();
    Application::RegisterTypes();
    ServicesModule::Register();
    TypeOf<StepStart>();
    Engine::Get().AddSystem(&g_stepEnd);
    Assets::SetRoot(Assets::DefaultRoot());
    AnalyticsEventFile::SetDataDirectory("");
    Log::SetConsoleInfo(false);
    g_inputs.clear();
}

void Steer(DeathMatchAgent* agent, float turnRate) {
    auto* body = agent->GetComponent<MoveableBody>();
    g_inputs.push_back(std::make_unique<InputControls>());
    body->SetInputControls(g_inputs.back().get());
    body->SetAlwaysMove(true);
    auto* steer = agent->gameObject()->AddComponent<CircleSteer>();
    steer->input = g_inputs.back().get();
    steer->phase = static_cast<float>(agent->GetAgentId());
    steer->turnRate = turnRate;
}

// The first level of the shipped table with the most ducks (seven).
constexpr int kLargestLevel = 28;

// The main scene at the level with the most ducks, the match started, every
// duck circling.
DeathMatchController* BuildFullLevel(bool foam = true) {
    FreshEngine();
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetInt("current_win", kLargestLevel);
    KeyValueStore::SetCurrent(store);
    Random::InitState(11);
    SceneManager::LoadSceneNow("Main");
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickHandler>()->SetEnabled(false);
    GameObject::Create("StepStart")->AddComponent<StepStart>();
    Engine::Get().Step();
    if (!foam)
        if (Transform* level = scene->Find("GameLevelRoot")->transform()->GetChild(0))
            if (Transform* field = level->Find("Foam")) Object::DestroyImmediate(field->gameObject());
    auto* driver = scene->Find("GameController")->GetComponent<DMGameController>();
    driver->OnLevelStart();
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    for (const auto& [id, agent] : registry->GetAgents()) Steer(agent.get(), 2.2f);
    return registry;
}

// `agents` ducks (10 or 100) on a square water with a 2-unit grid of toys:
// 10 ducks 8 units apart among 21 x 21 toys, or 100 ducks 40 units apart
// among 224 x 224 toys.
DeathMatchController* BuildArena(int agents) {
    const bool large = agents > 10;
    const int side = large ? 10 : 5, rows = large ? 10 : 2;
    const float spacing = large ? 40.0f : 8.0f;
    const int toysPerSide = large ? 224 : 21;
    FreshEngine();
    KeyValueStore::SetCurrent(std::make_shared<MemoryKeyValueStore>());
    Random::InitState(12);
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    auto* toys = Assets::Load<ToysController>("ToysController");
    registry->OnAwake();
    toys->OnAwake();
    registry->dmGameStatistics->OnAwake();
    registry->uiController->OnAwake();

    GameObject* water = GameObject::Create("Water");
    water->SetLayer(LayerMask::NameToLayer("Water"));
    water->transform()->SetPosition({0, -0.75f, 0});
    const float waterSide = 2.0f * toysPerSide + 12.0f;
    water->AddComponent<BoxCollider>()->SetSize({waterSide, 1, waterSide});

    GameObject* units = GameObject::Create("Units");
    units->SetActive(false);
    auto* spawner = units->AddComponent<DeathMatchUnitsSpawner>();
    spawner->spawnOnStart = false;
    spawner->unitTemplates = Assets::Load<TemplatesList>("UnitTemplates");
    spawner->settings.spawnZones.clear();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < side; ++j)
            spawner->settings.spawnZones.push_back(
                {{spacing * (j - 0.5f * (side - 1)), 0, spacing * (i - 0.5f * (rows - 1))}, 1});
    units->SetActive(true);
    spawner->Spawn(agents);
    Assets::Load<DMSkinsController>("DMSkinsController")->ApplySkins();  // colours repeat: 100 ducks, 14 colours
    registry->OnAllAgentsCreated();

    GameObject* toyTemplate = GameObject::CreateDetached("Toy");
    toyTemplate->AddComponent<DMToy>()->toysController = toys;
    GameObject* grid = GameObject::Create("Toys");
    grid->SetActive(false);
    auto* gridSpawner = grid->AddComponent<GridSpawner>();
    gridSpawner->spawnOnStart = false;
    gridSpawner->orbTemplate = toyTemplate;
    gridSpawner->blockSize = 2;
    gridSpawner->gridSize = {toysPerSide, toysPerSide};
    grid->SetActive(true);
    gridSpawner->Spawn();
    toys->OnAllOrbsSpawn();

    GameObject* d = GameObject::Create("Driver");
    d->AddComponent<StepStart>();
    auto* fieldDriver = d->AddComponent<FieldDriver>();
    fieldDriver->toys = toys;
    fieldDriver->registry = registry;
    for (const auto& [id, agent] : registry->GetAgents()) Steer(agent.get(), 0.5f);
    Engine::Get().Step();
    return registry;
}

size_t ToyCount(const ToysController* toys) {
    size_t n = toys->GetIdleToys().size();
    for (const auto& c : toys->GetCollectors()) n += c.ownedOrbs.size();
    return n;
}

// Times steps of the world `build` makes; `rebuild` asks for a fresh one
// (untimed) before a step.
template <class Build, class Rebuild>
void TimeSteps(benchmark::State& state, Build build, Rebuild rebuild, bool foam) {
    DeathMatchController* registry = build();
    auto* toys = Assets::Load<ToysController>("ToysController");
    const size_t toysAtStart = ToyCount(toys);
    auto* grid = Assets::Load<FoamController>("FoamController");
    int blocksAtStart = 0;
    for (int i = 0; foam && i < grid->height(); ++i)
        for (int j = 0; j < grid->width(); ++j) blocksAtStart += grid->GetBlock(i, j) ? 1 : 0;
    int sinceBuild = 0;
    int64_t steps = 0;
    double frameSeconds = 0;
    const int agents = registry->GetAgentsCount();
    for (auto _ : state) {
        if (rebuild(registry->GetAgentsCount() < agents, ++sinceBuild)) {
            state.PauseTiming();
            registry = build();
            toys = Assets::Load<ToysController>("ToysController");
            sinceBuild = 0;
            state.ResumeTiming();
        }
        g_stepSeconds = 0;
        const Clock::time_point frameStart = Clock::now();
        Engine::Get().Step();
        frameSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
        state.SetIterationTime(g_stepSeconds);
        ++steps;
    }
    state.counters["agents"] = registry->GetAgentsCount();
    state.counters["toys"] = static_cast<double>(toysAtStart);
    state.counters["foam_blocks"] = blocksAtStart;
    state.counters["frame_us"] = frameSeconds * 1e6 / static_cast<double>(steps);
    World::Reset();
    PhysicsModule::Shutdown();
    Engine::Get().Reset();
}

// A world is built again when a duck is knocked out and every 500 steps, so
// the grid stays full.
bool Rebuild(bool duckLost, int sinceBuild) { return duckLost || sinceBuild > 500; }

void BM_MatchStep(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    const bool foam = state.range(1) != 0;
    TimeSteps(
        state, [agents, foam] { return agents <= 10 ? BuildFullLevel(foam) : BuildArena(agents); }, Rebuild,
        foam);
}
// Time is microseconds per physics step.
BENCHMARK(BM_MatchStep)
    ->ArgNames({"agents", "foam"})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Args({100, 0})
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ArenaStep(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    TimeSteps(state, [agents] { return BuildArena(agents); }, Rebuild, false);
}
BENCHMARK(BM_ArenaStep)->ArgName("agents")->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The toy field's pickup check alone (the ducks stand still): grey toys ×
// ducks plus each duck's own toys.
void BM_ToyPickups(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    agents <= 10 ? BuildFullLevel() : BuildArena(agents);
    auto* toys = Assets::Load<ToysController>("ToysController");
    const size_t count = ToyCount(toys);
    for (auto _ : state) toys->CheckCollisions();
    state.counters["toys"] = static_cast<double>(count);
    World::Reset();
    PhysicsModule::Shutdown();
    Engine::Get().Reset();
}
BENCHMARK(BM_ToyPickups)->ArgName("agents")->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// One headless autoplay match through the real program, from the profile
// in `dir`; the wall time covers the whole run, start-up and results too.
struct PlayedMatch {
    double wall = 0;
    double cpu = 0;  // this thread's processor time: what the run costs one core on a busy machine
    std::vector<AutoplayDirector::MatchSummary> summaries;
};
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
PlayedMatch PlayOneMatch(const std::filesystem::path& dir, unsigned long long seed) {
    CommandLine options;
    std::string error;
    CommandLine::Parse({"--headless", "--autoplay", "--matches", "1", "--seed", std::to_string(seed), "--data-dir",
                        dir.string()},
                       options, error);
    LogCapture quiet;  // the game's log lines stay out of the report
    Application app(options);
    app.SetPrintReports(false);
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    app.Run();
    return {std::chrono::duration<double>(Clock::now() - start).count(), ThreadCpuSeconds() - cpuStart,
            app.AutoplaySummaries()};
}

// Plays one whole match per iteration (seeds 1, 2, ...) in a data folder that
// `prepare` readies first, and reports the match against the wall clock: the
// match itself (start to end) and the whole program run around it.
template <class Prepare>
void PlayMatches(benchmark::State& state, const std::filesystem::path& dir, Prepare prepare) {
    double matchSeconds = 0, matchWall = 0, matchCpu = 0, wallSeconds = 0;
    int matches = 0;
    unsigned long long seed = 1;
    for (auto _ : state) {
        prepare();
        const PlayedMatch played = PlayOneMatch(dir, seed++);
        state.SetIterationTime(played.wall);
        wallSeconds += played.wall;
        for (const auto& m : played.summaries) {
            matchSeconds += m.seconds;
            matchWall += m.wallSeconds;
            matchCpu += m.cpuSeconds;
            ++matches;
        }
    }
    state.counters["matches"] = matches;
    state.counters["match_s"] = matches ? matchSeconds / matches : 0.0;
    state.counters["realtime_x"] = matchWall > 0 ? matchSeconds / matchWall : 0.0;
    // The same per second of the thread's processor time: on a shared
    // machine the wall figure falls with the load, this one does not.
    state.counters["cpu_realtime_x"] = matchCpu > 0 ? matchSeconds / matchCpu : 0.0;
    state.counters["with_startup_x"] = wallSeconds > 0 ? matchSeconds / wallSeconds : 0.0;
    std::filesystem::remove_all(dir);
}

// A profile folder of this process's own, so that two bench runs at once
// (two builds side by side) do not play from each other's profile.
std::filesystem::path ScratchDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

void BM_WholeMatch(benchmark::State& state) {
    const auto dir = ScratchDir("splashfin-bench-match");
    std::filesystem::remove_all(dir);
    // One profile carried from match to match, as a player's is.
    PlayMatches(state, dir, [] {});
}
// Time is wall seconds per match, start-up and results included.
BENCHMARK(BM_WholeMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Whole matches from a profile stored at one level (each iteration starts
// from that profile again, seeds 1, 2, ...): the largest level of the table
// is where long simulated runs spend their time.
void BM_LevelMatch(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dir = ScratchDir("splashfin-bench-level");
    PlayMatches(state, dir, [&] {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (auto store = SqliteKeyValueStore::Open((dir / "profile.db").string())) {
            store->SetInt("current_win", level);
            store->Save();
        }
    });
}
BENCHMARK(BM_LevelMatch)->ArgName("level")->Arg(kLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

// Level 20 of the shipped table from a profile stored at that level, one
// match per iteration on one core. A match that ends early would flatter a
// plain match count, so the throughput is also given per full-length match:
// simulated seconds per wall second over the 120 s of a time-out. That is
// what one worker of the balance report plays per core. The cpu_ counters
// give the same per second of the thread's processor time, which a busy
// machine does not lower.
void BM_Level20Match(benchmark::State& state) {
    const auto dir = ScratchDir("splashfin-bench-level20");
    double matchSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int matches = 0;
    unsigned long long seed = 1;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (auto store = SqliteKeyValueStore::Open((dir / "profile.db").string())) {
            store->SetInt("current_win", 20);  // the level number played next
            store->Save();
        }
        const PlayedMatch played = PlayOneMatch(dir, seed++);
        state.SetIterationTime(played.wall);
        wallSeconds += played.wall;
        cpuSeconds += played.cpu;
        for (const auto& m : played.summaries) {
            matchSeconds += m.seconds;
            ++matches;
        }
    }
    state.counters["match_s"] = matches ? matchSeconds / matches : 0.0;
    state.counters["matches_per_s"] = wallSeconds > 0 ? matches / wallSeconds : 0.0;
    state.counters["full_matches_per_s"] = wallSeconds > 0 ? matchSeconds / 120.0 / wallSeconds : 0.0;
    // The same per second of processor time: on a shared machine the wall
    // figures above fall with the load, these do not.
    state.counters["cpu_matches_per_s"] = cpuSeconds > 0 ? matches / cpuSeconds : 0.0;
    state.counters["cpu_full_matches_per_s"] = cpuSeconds > 0 ? matchSeconds / 120.0 / cpuSeconds : 0.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Level20Match)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
