// Baseline costs of the engine core: copying a template tree and running a
// frame over many behaviours.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

using namespace Pellmoor::Platform;

namespace {

constexpr int kTemplateObjects = 30;
constexpr int kCopiesPerBatch = 1000;
constexpr int kBatches = 10;  // 10,000 copies in all
constexpr int kFrameBehaviours = 10000;

// Template behaviours: a few editor fields, one of them a reference inside
// the template (remapped on every copy).
class BenchMover : public Behaviour {
    PELLMOOR_OBJECT(BenchMover, Behaviour)
public:
    float speed = 1.5f;
    Vector3 offset{0, 1, 0};
    std::string label = "mover";
    Ref<Transform> target;
    int _steps = 0;
    static void Reflect(TypeBuilder<BenchMover>& t) {
        t.PELLMOOR_FIELD(speed)
            .PELLMOOR_FIELD(offset)
            .PELLMOOR_FIELD(label)
            .PELLMOOR_FIELD(target)
            .PELLMOOR_FIELD(_steps);
    }
};

class BenchSpinner : public Behaviour {
    PELLMOOR_OBJECT(BenchSpinner, Behaviour)
public:
    float rate = 90.0f;
    int turns = 3;
    std::vector<float> steps{0.25f, 0.5f};
    static void Reflect(TypeBuilder<BenchSpinner>& t) {
        t.PELLMOOR_FIELD(rate).PELLMOOR_FIELD(turns).PELLMOOR_FIELD(steps);
    }
};

// A behaviour whose update does (almost) nothing.
class BenchTicker : public Behaviour {
    PELLMOOR_OBJECT(BenchTicker, Behaviour)
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

void FreshEngine() {
    Engine::Get().Reset();
    Engine::Get().UseVirtualClock(50.0f);
    World::Reset();
}

// A detached tree of 30 objects (each node's parent is node (i-1)/3): every
// object has a BenchMover pointing at its parent's transform, every other one
// also a BenchSpinner.
GameObject* BuildTemplate() {
    std::vector<GameObject*> nodes;
    for (int i = 0; i < kTemplateObjects; ++i) {
        GameObject* go = GameObject::CreateDetached("Node" + std::to_string(i));
        if (i > 0) go->transform()->SetParent(nodes[static_cast<size_t>((i - 1) / 3)]->transform(), false);
        go->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
        auto* mover = go->AddComponent<BenchMover>();
        mover->target = i > 0 ? nodes[static_cast<size_t>((i - 1) / 3)]->transform() : go->transform();
        if (i % 2 == 0) go->AddComponent<BenchSpinner>();
        nodes.push_back(go);
    }
    return nodes[0];
}

void DestroyAll(std::vector<GameObject*>& copies) {
    for (GameObject* go : copies) Object::DestroyImmediate(go);
    copies.clear();
}

void SetPerObjectCounters(benchmark::State& state, int copies) {
    const double objects = static_cast<double>(copies) * kTemplateObjects;
    state.SetItemsProcessed(static_cast<int64_t>(objects));
    state.counters["objects"] = objects;
    state.counters["per_object"] = benchmark::Counter(objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_copy"] =
        benchmark::Counter(static_cast<double>(copies), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Instantiate into the active scene (copy, remap, place and wake).
void BM_InstantiateTemplate30(benchmark::State& state) {
    FreshEngine();
    GameObject* original = BuildTemplate();
    std::vector<GameObject*> copies;
    copies.reserve(kCopiesPerBatch);
    int made = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCopiesPerBatch; ++i) copies.push_back(Instantiate(original));
        made += kCopiesPerBatch;
        state.PauseTiming();
        Engine::Get().Step();  // destroying in the same frame is a slow path of its own
        DestroyAll(copies);
        state.ResumeTiming();
    }
    SetPerObjectCounters(state, made);
    Object::DestroyImmediate(original);
    FreshEngine();
}
BENCHMARK(BM_InstantiateTemplate30)->Iterations(kBatches)->Unit(benchmark::kMillisecond);

// The copy alone (detached: no scene placement, no lifecycle).
void BM_CloneDetachedTemplate30(benchmark::State& state) {
    FreshEngine();
    GameObject* original = BuildTemplate();
    std::vector<GameObject*> copies;
    copies.reserve(kCopiesPerBatch);
    int made = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCopiesPerBatch; ++i) copies.push_back(Cloner::CloneDetached(original));
        made += kCopiesPerBatch;
        state.PauseTiming();
        DestroyAll(copies);
        state.ResumeTiming();
    }
    SetPerObjectCounters(state, made);
    Object::DestroyImmediate(original);
    FreshEngine();
}
BENCHMARK(BM_CloneDetachedTemplate30)->Iterations(kBatches)->Unit(benchmark::kMillisecond);

// Destroying live copies (disable, destroy, free) that have been through a
// frame, the usual case.
void BM_DestroyTemplate30Copies(benchmark::State& state) {
    FreshEngine();
    GameObject* original = BuildTemplate();
    std::vector<GameObject*> copies;
    copies.reserve(kCopiesPerBatch);
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kCopiesPerBatch; ++i) copies.push_back(Instantiate(original));
        Engine::Get().Step();
        state.ResumeTiming();
        DestroyAll(copies);
        made += kCopiesPerBatch;
    }
    SetPerObjectCounters(state, made);
    Object::DestroyImmediate(original);
    FreshEngine();
}
BENCHMARK(BM_DestroyTemplate30Copies)->Iterations(kBatches)->Unit(benchmark::kMillisecond);

// Destroying copies in the frame they were made (they still wait for their
// Start), e.g. a scene replaced right after it loaded. Copies per batch is
// the argument.
void BM_DestroyTemplate30CopiesSameFrame(benchmark::State& state) {
    FreshEngine();
    GameObject* original = BuildTemplate();
    const int batch = static_cast<int>(state.range(0));
    std::vector<GameObject*> copies;
    copies.reserve(static_cast<size_t>(batch));
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < batch; ++i) copies.push_back(Instantiate(original));
        state.ResumeTiming();
        DestroyAll(copies);
        made += batch;
        state.PauseTiming();
        Engine::Get().Step();  // clears the pending lists
        state.ResumeTiming();
    }
    SetPerObjectCounters(state, made);
    Object::DestroyImmediate(original);
    FreshEngine();
}
BENCHMARK(BM_DestroyTemplate30CopiesSameFrame)->Arg(100)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond);

// One frame (Engine::Step with the virtual clock at 50 fps: one fixed step,
// Update, LateUpdate, end of frame) over 10,000 behaviours, one per object.
void BM_FrameOver10kBehaviours(benchmark::State& state) {
    FreshEngine();
    for (int i = 0; i < kFrameBehaviours; ++i) GameObject::Create("Ticker")->AddComponent<BenchTicker>();
    Engine::Get().Step();  // Starts, and the first (zero-length) frame
    Engine::Get().Step();
    for (auto _ : state) Engine::Get().Step();
    const double calls = static_cast<double>(state.iterations()) * kFrameBehaviours;
    state.SetItemsProcessed(static_cast<int64_t>(calls));
    state.counters["behaviours"] = kFrameBehaviours;
    state.counters["per_behaviour"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FreshEngine();
}
BENCHMARK(BM_FrameOver10kBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleInfo(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
