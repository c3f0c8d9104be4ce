// One frame of the arena at 720 x 1280 under a real GL context: a water
// plane, 5,000 toys (mesh renderers sharing a few meshes and materials), 20
// agents made of a few primitives each, a splash, trails and a screen of UI.
// Reports the draw calls of a frame and its CPU side: the main thread's CPU
// time for the frame minus the time spent inside the renderer's GL calls.
// Under Xvfb the GL driver is Mesa's software rasterizer, which does the
// GPU's vertex work on this thread inside those calls; that part is shown
// apart ("driver"). Targets: at most 60 draw calls, CPU side under 4 ms.
//
// BM_MatchDisplayFrame is a whole frame of a running match in the shipped
// main scene at the level of ten ducks: the arena and its toys, the match
// driver, physics and the gameplay screen over it (a marker over every duck,
// the level strip and its bar, the countdown, the kill counter and both
// power-up timers showing). The ducks hold still, so the ten stay in the
// match. Targets: at most 80 draw calls, CPU side under 5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/ScriptableEvent.h"
#include "match/DMGameController.h"
#include "match/DeathMatchController.h"
#include "match/JoystickGameStarter.h"
#include "match/PowerupsSettings.h"
#include "platform/anim/AnimationModule.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
#include "services/AnalyticsEventFile.h"
#include "ui/DeathMatchUI.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitSkinBehaviour.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchAgent.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kToys = 5000;
constexpr int kAgents = 20;

struct Arena {
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<Transform*> agents;
    bool ready = false;
    bool failed = false;
};
Arena& TheArena() {
    static Arena arena;
    return arena;
}

Material* NewMaterial(Arena& a, const char* shader, const Color& c) {
    a.materials.push_back(std::make_unique<Material>(shader));
    a.materials.back()->SetColor(c);
    return a.materials.back().get();
}

GameObject* Part(const char* mesh, Material* m, Transform* parent, const Vector3& p, const Vector3& s,
                 const Vector3& euler = {}) {
    GameObject* go = GameObject::Create(mesh);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(p);
    go->transform()->SetLocalScale(s);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetMeshName(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

RectTransform* UiRect(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create("UI");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetLayout(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

void BuildUi() {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();
    // The in-match display: a top bar with a timer and a coin counter, power
    // labels over the agents, a joystick area and a few buttons.
    auto* bar = UiRect(root, {0.5f, 1.0f}, {0, -90}, {1000, 140})->gameObject()->AddComponent<Image>();
    bar->sprite = "rounded";
    bar->type = ImageType::Sliced;
    bar->color = Color(0, 0, 0, 0.35f);
    auto* timer = UiRect(root, {0.5f, 1.0f}, {0, -90}, {400, 100})->gameObject()->AddComponent<Text>();
    timer->text = "01:23";
    timer->fontSize = 72;
    timer->alignment = TextAnchor::MiddleCenter;
    auto* coins = UiRect(root, {1.0f, 1.0f}, {-200, -90}, {300, 80})->gameObject()->AddComponent<Text>();
    coins->text = "<sprite name=\"coin\"> 1 250";
    coins->fontSize = 54;
    for (int i = 0; i < kAgents; ++i) {
        const Vector2 at{120.0f + 90.0f * (i % 10), 700.0f + 110.0f * (i / 10)};
        auto* back = UiRect(root, {0, 0}, at, {84, 44})->gameObject()->AddComponent<Image>();
        back->sprite = "circle";
        back->type = ImageType::Sliced;
        back->color = Color::HSVToRGB(i / 20.0f, 0.6f, 1.0f);
        auto* power = UiRect(root, {0, 0}, at, {84, 44})->gameObject()->AddComponent<Text>();
        power->text = std::to_string(10 + 7 * i);
        power->fontSize = 30;
        power->alignment = TextAnchor::MiddleCenter;
    }
    auto* stick = UiRect(root, {0.5f, 0.0f}, {0, 360}, {360, 360})->gameObject()->AddComponent<Image>();
    stick->sprite = "ring";
    stick->color = Color(1, 1, 1, 0.5f);
    auto* knob = UiRect(root, {0.5f, 0.0f}, {40, 380}, {150, 150})->gameObject()->AddComponent<Image>();
    knob->sprite = "circle";
    for (int i = 0; i < 3; ++i) {
        auto* button = UiRect(root, {1.0f, 0.0f}, {-130, 200.0f + 170.0f * i}, {150, 150})->gameObject()->AddComponent<Image>();
        button->sprite = i == 0 ? "gear" : (i == 1 ? "star" : "play");
    }
}

bool BuildArena(Arena& a) {
    Engine::Get().Reset();
    World::Reset();
    Engine::Get().UseVirtualClock(60.0f);
    Log::SetConsoleInfo(false);
    Random::InitState(42);
    RenderModule::Register();
    UiModule::Register();
    if (!RenderModule::Install(false, kWidth, kHeight, "bench_render")) return false;
    UiModule::Install(false);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // High enough that every toy is in view (none is culled).
    camera->transform()->SetPosition({0, 46, -30});
    camera->transform()->LookAt({0, 0, 3});
    Camera* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->backgroundColor = Color(0.66f, 0.86f, 0.98f);

    Part("WaterPlane", NewMaterial(a, "Water", Color::white()), nullptr, {0, 0, 0}, {8, 1, 8});

    // Toys: four shapes in two looks each, dealt over the water.
    const char* shapes[] = {"Torus", "Cube", "Sphere", "Cylinder"};
    Material* looks[] = {NewMaterial(a, "Lit", Color(1, 0.35f, 0.35f)), NewMaterial(a, "Lit", Color(0.3f, 0.7f, 1))};
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kToys))));
    for (int i = 0; i < kToys; ++i) {
        const Vector3 p{(i % side) * 0.4f - side * 0.2f, 0.12f, (i / side) * 0.4f - side * 0.2f};
        const int shape = i % 4;
        const float s = shape == 0 ? 0.5f : 0.28f;
        Part(shapes[shape], looks[(i / 4) % 2], nullptr, p, {s, s, s}, {0, static_cast<float>(i * 37 % 360), 0});
    }

    // Agents: body, head, beak and two eyes; one body colour each.
    Material* beak = NewMaterial(a, "Lit", Color(1, 0.55f, 0.1f));
    Material* eye = NewMaterial(a, "Lit", Color(0.08f, 0.08f, 0.1f));
    for (int i = 0; i < kAgents; ++i) {
        GameObject* agent = GameObject::Create("Agent");
        const float angle = i * 18.0f;
        agent->transform()->SetPosition({std::sin(angle * 0.01745f) * 10, 0, std::cos(angle * 0.01745f) * 10});
        agent->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        Transform* t = agent->transform();
        Material* body = NewMaterial(a, "Lit", Color::HSVToRGB(i / 20.0f, 0.65f, 1.0f));
        Part("Sphere", body, t, {0, 0.35f, 0}, {1.0f, 0.8f, 1.2f});
        Part("Sphere", body, t, {0, 0.95f, 0.35f}, {0.62f, 0.62f, 0.62f});
        Part("Cone", beak, t, {0, 0.9f, 0.72f}, {0.22f, 0.3f, 0.22f}, {90, 0, 0});
        Part("Sphere", eye, t, {0.17f, 1.05f, 0.58f}, {0.1f, 0.1f, 0.1f});
        Part("Sphere", eye, t, {-0.17f, 1.05f, 0.58f}, {0.1f, 0.1f, 0.1f});
        TrailRenderer* trail = agent->AddComponent<TrailRenderer>();
        trail->time = 0.8f;
        trail->startWidth = 0.5f;
        trail->startColor = Color(1, 1, 1, 0.7f);
        a.agents.push_back(t);
    }
    GameObject* splash = GameObject::Create("Splash");
    auto* ps = splash->AddComponent<ParticleSystem>();
    ps->rateOverTime = 120;
    ps->startLifetime = {0.6f, 1.0f};
    ps->startSpeed = {2, 4};
    ps->startSize = {0.2f, 0.4f};
    ps->gravityModifier = 0.8f;

    BuildUi();
    return true;
}

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct FrameCost {
    double cpuMs;     // main thread, whole frame
    double driverMs;  // of which inside the renderer's GL calls
};

// Frame costs added up over a run.
struct CostSum {
    double cpu = 0, driver = 0;
    int frames = 0;
    void Add(const FrameCost& c) {
        cpu += c.cpuMs;
        driver += c.driverMs;
        ++frames;
    }
    double cpuSideMs() const { return frames ? (cpu - driver) / frames : 0.0; }
    double driverMs() const { return frames ? driver / frames : 0.0; }
    void Report(benchmark::State& state) const {
        state.counters["cpu_side_ms"] = cpuSideMs();
        state.counters["driver_ms"] = driverMs();
    }
};

// `frames` frames from `first` on without multisampling, for the summaries
// that read without the benchmark table; the wall time per frame goes to
// `wallMs`.
template <class Run>
CostSum MeasureFrames(int frames, int first, Run&& run, double& wallMs) {
    Renderer::Get()->SetAntiAliasing(0);
    CostSum sum;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) sum.Add(run(first + i));
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count() / frames;
    return sum;
}

void MoveAgents(Arena& a, int frame);

FrameCost RunFrame(Arena& a, int frame) {
    MoveAgents(a, frame);
    const double start = ThreadCpuMs();
    Engine::Get().Step();
    return {ThreadCpuMs() - start, Renderer::lastFrameStats().driverMs};
}

void MoveAgents(Arena& a, int frame) {
    for (size_t i = 0; i < a.agents.size(); ++i) {
        const float angle = (static_cast<float>(i) * 18.0f + frame * 0.5f) * 0.01745f;
        a.agents[i]->SetPosition({std::sin(angle) * 10, 0, std::cos(angle) * 10});
        a.agents[i]->SetEulerAngles({0, angle * 57.3f + 90, 0});
    }
}

void BM_ArenaFrame(benchmark::State& state) {
    Arena& a = TheArena();
    if (!a.ready && !a.failed) {
        a.failed = !BuildArena(a);
        a.ready = !a.failed;
        for (int i = 0; i < 30 && a.ready; ++i) {
            MoveAgents(a, i);
            Engine::Get().Step();  // warm up: uploads, glyphs, trails
        }
    }
    if (!a.ready) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return;
    }
    // The argument is the frame's multisampling (0: off).
    Renderer::Get()->SetAntiAliasing(static_cast<int>(state.range(0)));
    int frame = 30;
    RunFrame(a, frame++);
    CostSum sum;
    for (auto _ : state) sum.Add(RunFrame(a, frame++));
    sum.Report(state);
    state.counters["draw_calls"] = Renderer::drawCallsLastFrame();
    state.counters["drawn"] = Renderer::lastFrameStats().renderersDrawn;
}
BENCHMARK(BM_ArenaFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);


// The printed summaries average this many frames.
constexpr int kSummaryFrames = 200;

void PrintArenaSummary(Arena& a) {
    RunFrame(a, 999);
    double wallMs = 0;
    const CostSum sum = MeasureFrames(kSummaryFrames, 1000, [&a](int f) { return RunFrame(a, f); }, wallMs);
    const Renderer::FrameStats stats = Renderer::lastFrameStats();
    std::printf("render frame %dx%d: %d draw calls (target <= 60), CPU side %.2f ms (target < 4), "
                "GL driver %.2f ms, wall %.2f ms per frame; %d renderers drawn, %d instances\n",
                Window::Get()->width(), Window::Get()->height(), stats.drawCalls, sum.cpuSideMs(), sum.driverMs(),
                wallMs, stats.renderersDrawn, stats.instances);
}

// The running match of the main scene with its gameplay screen.
struct MatchDisplay {
    std::shared_ptr<MemoryKeyValueStore> store;
    DeathMatchController* registry = nullptr;
    DeathMatchUI* screen = nullptr;
    ScriptableEvent* booster = nullptr;
    bool ready = false;
    bool failed = false;
};
MatchDisplay& TheMatch() {
    static MatchDisplay match;
    return match;
}

// Replaces the arena of BM_ArenaFrame (its world is reset).
bool BuildMatchDisplay(MatchDisplay& m) {
    Arena& a = TheArena();
    if (a.ready) PrintArenaSummary(a);
    a.ready = false;
    a.agents.clear();
    Engine::Get().Reset();
    SceneManager::ClearListeners();
    World::Reset();
    Assets::Reset();
    PhysicsModule::Shutdown();
    Engine::Get().UseVirtualClock(60.0f);
    Log::SetConsoleInfo(false);
    Random::InitState(27);
    Application::RegisterTypes();
    PhysicsModule::Install();
    if (!RenderModule::Install(false, kWidth, kHeight, "bench_render")) return false;
    UiModule::Install(false);
    TweenModule::Install(false);
    AnimationModule::Install(false);
    Assets::SetRoot(Assets::DefaultRoot());
    TextResources::SetRoot(Assets::DefaultRoot() + "/text");
    AnalyticsEventFile::SetDataDirectory("");
    m.store = std::make_shared<MemoryKeyValueStore>();
    m.store->SetInt("current_win", 27);  // the level of ten ducks
    KeyValueStore::SetCurrent(m.store);
    if (!SceneManager::LoadSceneNow("Main")) return false;
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* controller = scene->Find("GameController");
    GameObject* gameplay = scene->Find("UI/Gameplay");
    GameObject* joystick = scene->Find("UI/Joystick");
    if (!controller || !gameplay || !joystick) return false;
    auto* driver = controller->GetComponent<DMGameController>();
    driver->activateBots = false;
    driver->alwaysMove = false;
    Engine::Get().Step();  // the driver builds the level
    // The first joystick input of the lobby: the gameplay screen opens and
    // starts the match.
    joystick->GetComponent<JoystickGameStarter>()->StartGame();
    for (int i = 0; i < 3 && !driver->IsGameStarted(); ++i) Engine::Get().Step();
    m.registry = Assets::Load<DeathMatchController>("DeathMatchController");
    m.screen = gameplay->GetComponent<DeathMatchUI>();
    m.booster = Assets::Load<ScriptableEvent>("PlayerBoosterEvent");
    if (!driver->IsGameStarted()) Log::Error("bench_render: the match did not start");
    return driver->IsGameStarted() && m.registry && m.booster;
}

// Keeps both power-up timers on screen: taken again every two seconds.
FrameCost RunMatchFrame(MatchDisplay& m, int frame) {
    if (frame % 120 == 0) {
        const PowerupsSettings::PowerupType kinds[] = {PowerupsSettings::PowerupType::Speed,
                                                       PowerupsSettings::PowerupType::Magnet};
        for (auto kind : kinds) {
            m.booster->IntParameter = static_cast<int>(kind);
            m.booster->FloatParameter = 4.0f;
            m.booster->Invoke();
        }
    }
    const double start = ThreadCpuMs();
    Engine::Get().Step();
    return {ThreadCpuMs() - start, Renderer::lastFrameStats().driverMs};
}

// Arg 0: every duck bare (the plain skin, no accessory) at its start
// power; arg 1: every duck wearing an accessory of the catalogue, bots and
// player alike, and grown by 90 power so its body carries the segments.
// Run in that order (a body never shrinks), so both stand side by side.
void DressDucks(MatchDisplay& m, bool dressed) {
    auto* skins = Assets::Load<SkinsCollection>("SkinsCollection");
    if (!skins) return;
    std::vector<const UnitSkinData*> models;
    for (const UnitSkinData& skin : skins->GetAllSkins())
        if (skin.GetObjectTemplate()) models.push_back(&skin);
    size_t next = 0;
    for (const auto& [id, agent] : m.registry->GetAgents()) {
        if (!agent) continue;
        auto* behaviour = agent->gameObject()->GetComponentInChildren<UnitSkinBehaviour>(true);
        if (!behaviour) continue;
        if (!dressed) {
            if (const UnitSkinData* plain = skins->GetSkinById(skins->GetDefaultSkinId())) behaviour->ApplySkin(*plain);
        } else if (!models.empty()) {
            behaviour->ApplySkin(*models[next++ % models.size()]);
            if (agent->power) agent->power->ChangePower(90);
        }
    }
}

void BM_MatchDisplayFrame(benchmark::State& state) {
    MatchDisplay& m = TheMatch();
    if (!m.ready && !m.failed) {
        m.failed = !BuildMatchDisplay(m);
        m.ready = !m.failed;
        for (int i = 0; i < 60 && m.ready; ++i) RunMatchFrame(m, i);  // warm up: uploads, glyphs, tweens
    }
    if (!m.ready) {
        state.SkipWithError("no GL window (run under xvfb-run) or no match");
        return;
    }
    Renderer::Get()->SetAntiAliasing(0);
    DressDucks(m, state.range(0) != 0);
    int frame = 60;
    for (int i = 0; i < 40; ++i) RunMatchFrame(m, frame++);  // the growth tweens settle
    CostSum sum;
    for (auto _ : state) sum.Add(RunMatchFrame(m, frame++));
    sum.Report(state);
    state.counters["draw_calls"] = Renderer::drawCallsLastFrame();
    state.counters["agents"] = m.registry->GetAgentsCount();
    state.counters["drawn"] = Renderer::lastFrameStats().renderersDrawn;
    state.counters["markers"] = static_cast<double>(m.screen->AgentUICount());
}
BENCHMARK(BM_MatchDisplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (TheArena().ready) PrintArenaSummary(TheArena());
    MatchDisplay& m = TheMatch();
    if (m.ready) {
        double wallMs = 0;
        const CostSum sum =
            MeasureFrames(kSummaryFrames, 2000, [&m](int f) { return RunMatchFrame(m, f); }, wallMs);
        const Renderer::FrameStats stats = Renderer::lastFrameStats();
        std::printf("match display frame, every duck dressed and grown, %dx%d: %d draw calls (target <= 80), CPU side %.2f ms (target < 5), "
                    "GL driver %.2f ms, wall %.2f ms per frame; %d ducks, %d markers\n",
                    Window::Get()->width(), Window::Get()->height(), stats.drawCalls, sum.cpuSideMs(),
                    sum.driverMs(), wallMs, m.registry->GetAgentsCount(), static_cast<int>(m.screen->AgentUICount()));
        KeyValueStore::SetCurrent(nullptr);
    }
    if (TheArena().ready || m.ready) RenderModule::Shutdown();
    return 0;
}
