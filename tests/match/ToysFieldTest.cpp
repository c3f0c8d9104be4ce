#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/CoreModule.h"
#include "core/ScriptableEvent.h"
#include "match/AreaSpawner.h"
#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchController.h"
#include "match/GridSpawner.h"
#include "match/NicksCollection.h"
#include "match/PickableItem.h"
#include "match/SimpleMagnet.h"
#include "match/ToysController.h"
#include "match/UnitMagnetController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "progress/UnitMaterialData.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The toy field with agents built in code: each has a capsule of radius
// 0.5, a power, and a colour whose toy material is its own; toys are built
// in code as well (a DMToy with a body renderer). Nothing moves by itself:
// the tests place agents and toys and run physics steps, in which a small
// driver checks the pickups.
class ToysFieldTest : public EngineFixture {
protected:
    // What the match driver does every physics step for the toys.
    class PickupDriver : public Behaviour {
        PELLMOOR_OBJECT(PickupDriver, Behaviour)
    public:
        ToysController* field = nullptr;
        void FixedUpdate() override {
            if (field) field->CheckCollisions();
        }
    };

    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::Install();
        TweenModule::Install(true);
        RenderModule::Register();
        CoreModule::Register();
        Application::RegisterTypes();
        Random::InitState(7);
        field = Make<ToysController>("ToysController");
        registry = Make<DeathMatchController>("DeathMatchController");
        auto* nicks = Make<NicksCollection>("Nicks");
        nicks->nicks = {"Ada", "Bo", "Cy"};
        registry->nicksCollection = nicks;
        grey = Make<Material>("Grey");
        field->OnAwake();
        registry->OnAwake();
        GameObject* d = GameObject::Create("Driver");
        driver = d->AddComponent<PickupDriver>();
        driver->field = field;
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
    }

    template <class T>
    T* Make(const std::string& name) {
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        Assets::Register(name, std::move(asset));
        return raw;
    }

    DeathMatchAgent* MakeAgent(float x, float z, const Color& toyColour = Color::white()) {
        const int n = static_cast<int>(agents.size());
        auto* orb = Make<Material>("Orb" + std::to_string(n));
        orb->SetColor(toyColour);
        auto* colour = Make<UnitMaterialData>("Colour" + std::to_string(n));
        colour->colorId = n;
        colour->orbMaterial = orb;
        GameObject* go = GameObject::Create("Agent" + std::to_string(n));
        go->SetTag("Agent");
        go->transform()->SetPosition({x, 0, z});
        auto* controller = go->AddComponent<CharacterController>();
        controller->SetRadius(0.5f);
        controller->SetHeight(1.0f);
        controller->SetCenter({0, 0.5f, 0});
        auto* power = go->AddComponent<DeathMatchAgentPower>();
        go->AddComponent<DeathMatchAgentMaterial>()->agentMaterialData = colour;
        auto* agent = go->AddComponent<DeathMatchAgent>();
        agent->power = power;
        agent->characterController = controller;
        agent->toysController = field;
        agent->deathMatchController = registry;
        agent->OnStart();
        agents.push_back(agent);
        return agent;
    }

    DMToy* MakeToy(float x, float z) {
        GameObject* go = GameObject::Create("Toy");
        go->SetActive(false);
        go->transform()->SetPosition({x, 0, z});
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        auto* renderer = body->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(grey);
        auto* toy = go->AddComponent<DMToy>();
        toy->toysController = field;
        toy->toyBody = renderer;
        toy->neutralMaterial = grey;
        toy->ownedScale = {2, 2, 2};
        go->SetActive(true);  // wakes: registers as grey
        return toy;
    }

    std::vector<DMToy*> MakeToys(int count) {
        std::vector<DMToy*> out;
        for (int i = 0; i < count; ++i) out.push_back(MakeToy(100.0f + 3.0f * i, 100.0f));
        return out;
    }

    static bool Collected(const DMToy* toy) { return !toy->gameObject()->activeSelf(); }
    size_t OwnedCount(int id) const {
        const ToysController::ToyList* list = field->GetOwnedOrbs(id);
        return list ? list->size() : 0;
    }
    bool Owns(int id, const DMToy* toy) const {
        const ToysController::ToyList* list = field->GetOwnedOrbs(id);
        return list && std::any_of(list->begin(), list->end(),
                                   [toy](const Ref<Transform>& t) { return t.get() == toy->transform(); });
    }

    ToysController* field = nullptr;
    DeathMatchController* registry = nullptr;
    PickupDriver* driver = nullptr;
    Material* grey = nullptr;
    std::vector<DeathMatchAgent*> agents;
};

// Runs after the driver in every physics step (it is made later) and
// compares the field's spots of one collector with where its toys are.
class SpotsProbe : public Behaviour {
    PELLMOOR_OBJECT(SpotsProbe, Behaviour)
public:
    ToysController* field = nullptr;
    int agentId = 0;
    int stepsSeen = 0;
    int mismatches = 0;
    void FixedUpdate() override {
        const std::vector<Vector2>* spots = field->OwnedSpots(agentId);
        const ToysController::ToyList* owned = field->GetOwnedOrbs(agentId);
        if (!spots || !owned) return;
        ++stepsSeen;
        if (spots->size() != owned->size()) {
            ++mismatches;
            return;
        }
        for (size_t i = 0; i < owned->size(); ++i) {
            const Vector3 p = (*owned)[i]->position();
            if ((*spots)[i].x != p.x || (*spots)[i].y != p.z) ++mismatches;
        }
    }
};

// Knocks an agent out in a physics step, after the driver's check (as the
// head-on collisions are resolved after the pickups).
class StepKnockOut : public Behaviour {
    PELLMOOR_OBJECT(StepKnockOut, Behaviour)
public:
    ToysController* field = nullptr;
    DeathMatchAgent* victim = nullptr;
    void FixedUpdate() override {
        if (!victim) return;
        field->UnregisterCollector(victim);
        victim = nullptr;
    }
};

TEST_F(ToysFieldTest, DealingGivesEveryToyAnOwnerAndItsLook) {
    DeathMatchAgent* a = MakeAgent(-20, 0, Color(1, 0, 0, 1));
    DeathMatchAgent* b = MakeAgent(20, 0, Color(0, 0, 1, 1));
    std::vector<DMToy*> toys = MakeToys(40);
    EXPECT_EQ(field->GetIdleToys().size(), 40u);
    field->OnAllOrbsSpawn();

    EXPECT_TRUE(field->GetIdleToys().empty());
    EXPECT_EQ(OwnedCount(0) + OwnedCount(1), 40u);
    EXPECT_GT(OwnedCount(0), 0u);  // drawn at random, each toy on its own
    EXPECT_GT(OwnedCount(1), 0u);
    for (DMToy* toy : toys) {
        DeathMatchAgent* owner = toy->GetOwnerId() == 0 ? a : b;
        ASSERT_TRUE(Owns(toy->GetOwnerId(), toy));
        EXPECT_EQ(toy->toyBody->sharedMaterial(),
                  owner->GetAgentMaterial()->GetMaterialData()->GetOrbMaterial());
        EXPECT_EQ(toy->GetColor(), owner->GetAgentMaterial()->GetMaterialData()->GetOrbMaterial()->color());
        EXPECT_EQ(toy->toyBody->transform()->localScale(), Vector3(2, 2, 2));
    }
}

// A toy of agent 2 lying under agent 1 stays there, however long; its owner
// takes it as soon as it comes by.
TEST_F(ToysFieldTest, AnOwnedToyIsCollectedByItsOwnerOnly) {
    DeathMatchAgent* first = MakeAgent(0, 0);
    DeathMatchAgent* second = MakeAgent(30, 0);
    MakeAgent(-30, 0);
    MakeToys(30);
    field->OnAllOrbsSpawn();
    ASSERT_GT(OwnedCount(1), 0u);
    Transform* toy = (*field->GetOwnedOrbs(1))[0].get();
    const size_t owned = OwnedCount(1);

    toy->SetPosition(first->transform()->position());
    field->MarkMoving(toy);  // moved by hand: the field is told
    Frames(100);
    EXPECT_TRUE(toy->gameObject()->activeSelf());
    EXPECT_EQ(OwnedCount(1), owned);
    EXPECT_EQ(first->GetPower(), 1);

    second->transform()->SetPosition({0.3f, 0, 0.2f});
    Frames(1);
    EXPECT_FALSE(toy->gameObject()->activeSelf());
    EXPECT_EQ(OwnedCount(1), owned - 1);
    EXPECT_EQ(second->GetPower(), 2);
    EXPECT_EQ(first->GetPower(), 1);
}

// Magnets read the field's spots instead of every toy: they stay beside the
// owned list and current through pickups, a toy moved by hand and a re-deal,
// inside a physics step and between steps.
TEST_F(ToysFieldTest, TheSpotsOfAStepFollowPickupsAndDeals) {
    DeathMatchAgent* first = MakeAgent(0, 0);
    MakeAgent(30, 0);
    DeathMatchAgent* loser = MakeAgent(-30, 0);
    MakeToys(30);
    field->OnAllOrbsSpawn();
    auto* knockOut = GameObject::Create("KnockOut")->AddComponent<StepKnockOut>();
    knockOut->field = field;
    auto* probe = GameObject::Create("Probe")->AddComponent<SpotsProbe>();
    probe->field = field;
    Frames(2);
    EXPECT_GT(probe->stepsSeen, 0);

    const size_t owned = OwnedCount(0);
    const size_t dealt = OwnedCount(2);
    ASSERT_GT(owned, 1u);
    ASSERT_GT(dealt, 0u);
    // In the next step the first agent takes one of its toys (put beside it
    // by hand, which the field is told) and the third agent's toys are dealt
    // out after the check.
    Transform* moved = (*field->GetOwnedOrbs(0))[1].get();
    moved->SetPosition(first->transform()->position());
    field->MarkMoving(moved);
    knockOut->victim = loser;
    const int seen = probe->stepsSeen;
    Frames(1);
    EXPECT_GT(probe->stepsSeen, seen);
    EXPECT_EQ(probe->mismatches, 0);
    EXPECT_EQ(first->GetPower(), 2);
    EXPECT_EQ(OwnedCount(0) + OwnedCount(1), owned - 1 + (30 - owned - dealt) + dealt);
    // Between steps as well.
    const std::vector<Vector2>* spots = field->OwnedSpots(1);
    ASSERT_NE(spots, nullptr);
    ASSERT_EQ(spots->size(), OwnedCount(1));
    for (size_t i = 0; i < spots->size(); ++i) {
        const Vector3 p = (*field->GetOwnedOrbs(1))[i]->position();
        EXPECT_EQ((*spots)[i], Vector2(p.x, p.z));
    }
}

// A magnet's claims and the pickup check, in the order chosen, every physics
// step; after the claims every toy whose transform stands in the magnet's
// radius must be held (what a plain walk of the toys would claim).
class OrderedClaims : public Behaviour {
    PELLMOOR_OBJECT(OrderedClaims, Behaviour)
public:
    ToysController* field = nullptr;
    UnitMagnetController* magnet = nullptr;
    DeathMatchAgent* agent = nullptr;
    bool magnetFirst = false;
    int missed = 0;
    void FixedUpdate() override {
        agent->transform()->SetPosition(agent->transform()->position() + Vector3(0.04f, 0, 0));
        if (magnetFirst) Claims();
        field->CheckCollisions();
        if (!magnetFirst) Claims();
    }
    void Claims() {
        magnet->FixedUpdate();
        const Vector3 me = agent->transform()->position();
        const float r = magnet->CurrentRadius();
        auto walk = [&](const ToysController::ToyList& list) {
            for (const Ref<Transform>& t : list) {
                if (!t || !t->gameObject()->activeSelf()) continue;
                const Vector3 d = t->position() - me;
                if (d.x * d.x + d.z * d.z <= r * r && !t->gameObject()->GetComponent<PickableItem>()->IsBusy())
                    ++missed;
            }
        };
        if (const ToysController::ToyList* owned = field->GetOwnedOrbs(agent->GetAgentId())) walk(*owned);
        walk(field->GetIdleToys());
    }
};

// The magnet's shortcut (the field's spots instead of every toy's transform)
// holds whichever runs first in a step, the magnet or the pickup check: the
// same toys are held and collected, step for step, with toys pulled, let go
// and moved by hand on the way.
TEST_F(ToysFieldTest, AMagnetClaimsTheSameToysBeforeOrAfterThePickupCheck) {
    struct Outcome {
        std::vector<int> power;  // after every frame
        int missed = 0;
        bool operator==(const Outcome& o) const { return power == o.power && missed == o.missed; }
    };
    bool fresh = true;
    auto play = [&](bool magnetFirst) {
        if (!fresh) {  // the same world again, from nothing
            TearDown();
            agents.clear();
            SetUp();
        }
        fresh = false;
        driver->field = nullptr;  // the ordered step checks the pickups
        DeathMatchAgent* agent = MakeAgent(0, 0);
        MakeAgent(-40, 0);  // owns the other half, far away
        GameObject* go = agent->gameObject();
        auto* pull = go->AddComponent<SimpleMagnet>();
        pull->magnetType = SimpleMagnet::SimpleMagnetType::MagnetTarget;
        pull->dampenValue = 0.05f;
        auto* magnet = go->AddComponent<UnitMagnetController>();
        magnet->magnet = pull;
        magnet->toysController = field;
        magnet->useTransformScale = false;
        magnet->minMagnetRadius = 2.5f;
        magnet->maxMagnetRadius = 4.0f;
        magnet->SetEnabled(false);  // run by the ordered step below
        agent->magnetController = magnet;
        std::vector<DMToy*> toys;
        for (int i = 0; i < 24; ++i) {
            toys.push_back(MakeToy(1.8f + 0.9f * static_cast<float>(i), (i % 3 - 1) * 2.2f));
            toys.back()->gameObject()->AddComponent<PickableItem>();
        }
        field->OnAllOrbsSpawn();
        DMToy* late = MakeToy(9.0f, 3.0f);  // grey
        late->gameObject()->AddComponent<PickableItem>();
        auto* step = GameObject::Create("Ordered")->AddComponent<OrderedClaims>();
        step->field = field;
        step->magnet = magnet;
        step->agent = agent;
        step->magnetFirst = magnetFirst;
        magnet->SwitchToMinRadius();
        Outcome out;
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 40) magnet->SwitchToMaxRadius();  // lets go of every toy, mid-pull
            if (frame == 80) {
                // A far toy of its own put just outside the reach by hand.
                for (DMToy* toy : toys)
                    if (toy->OwnerId == agent->GetAgentId() && !Collected(toy) &&
                        toy->transform()->position().x > agent->transform()->position().x + 6.0f) {
                        toy->transform()->SetPosition(agent->transform()->position() + Vector3(0, 0, 3.5f));
                        field->MarkMoving(toy->transform());
                        break;
                    }
            }
            Frames(1);
            out.power.push_back(agent->GetPower());
        }
        out.missed = step->missed;
        return out;
    };
    const Outcome after = play(false);
    const Outcome before = play(true);
    EXPECT_EQ(after.missed, 0);
    EXPECT_EQ(before.missed, 0);
    EXPECT_EQ(before.power, after.power);
    EXPECT_GT(after.power.back(), 6) << "the magnet pulled toys in";
}

// The reach is the capsule radius times the root's scale x plus 0.5,
// measured on the water (the height does not count).
TEST_F(ToysFieldTest, TheReachIsTheScaledCapsuleRadiusPlusAHalf) {
    struct Case {
        float scale, distance, height;
        bool collected;
    };
    const Case cases[] = {{1, 1.0f, 0, true}, {1, 1.01f, 0, false}, {1, 0.99f, 7.0f, true},
                          {2, 1.49f, 0, true}, {2, 1.52f, 0, false}};
    DeathMatchAgent* agent = MakeAgent(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        agent->transform()->SetLocalScale({c.scale, 1, 1});
        DMToy* toy = MakeToy(0.6f * c.distance, 0.8f * c.distance);  // distance c.distance, off both axes
        toy->transform()->SetPosition({0.6f * c.distance, c.height, 0.8f * c.distance});
        Frames(1);
        EXPECT_EQ(Collected(toy), c.collected);
        if (!c.collected) toy->gameObject()->SetActive(false);
    }
}

TEST_F(ToysFieldTest, AGreyToyInReachOfTwoAgentsGoesOnceToTheFirstRegistered) {
    DeathMatchAgent* first = MakeAgent(-0.6f, 0);
    DeathMatchAgent* second = MakeAgent(0.6f, 0);
    field->OnAllOrbsSpawn();
    DMToy* toy = MakeToy(0, 0);  // dropped after dealing: grey
    ASSERT_EQ(toy->GetOwnerId(), -1);
    Frames(1);
    EXPECT_TRUE(Collected(toy));
    EXPECT_EQ(first->GetPower(), 2);
    EXPECT_EQ(second->GetPower(), 1);
    EXPECT_TRUE(field->GetIdleToys().empty());
}

// Knocked out with 12 toys: each goes to a survivor with the pop, none turns
// grey, and the toys stay where they lie.
TEST_F(ToysFieldTest, AKnockedOutAgentsToysAreAllDealtToTheSurvivors) {
    MakeAgent(-30, 0);
    MakeAgent(30, 0);
    DeathMatchAgent* loser = MakeAgent(0, 30);
    std::vector<DMToy*> toys = MakeToys(12);
    // Deal all twelve to the loser: it is the only collector at first.
    field->UnregisterCollector(agents[0]);
    field->UnregisterCollector(agents[1]);
    field->OnAllOrbsSpawn();
    ASSERT_EQ(OwnedCount(2), 12u);
    field->RegisterCollector(agents[0]);
    field->RegisterCollector(agents[1]);
    std::vector<Vector3> places;
    for (DMToy* toy : toys) places.push_back(toy->transform()->position());

    field->UnregisterCollector(loser);
    EXPECT_FALSE(field->IsCollector(loser));
    EXPECT_EQ(field->GetOwnedOrbs(2), nullptr);
    EXPECT_EQ(OwnedCount(0) + OwnedCount(1), 12u);
    EXPECT_TRUE(field->GetIdleToys().empty());
    for (size_t i = 0; i < toys.size(); ++i) {
        EXPECT_TRUE(toys[i]->GetOwnerId() == 0 || toys[i]->GetOwnerId() == 1);
        EXPECT_TRUE(Owns(toys[i]->GetOwnerId(), toys[i]));
        EXPECT_EQ(toys[i]->transform()->position(), places[i]);
        EXPECT_NEAR(toys[i]->transform()->localScale().x, 0.25f, 1e-4f);  // the pop starts squashed
    }
    Frames(20);
    for (DMToy* toy : toys) EXPECT_NEAR(toy->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ToysFieldTest, WithoutCollectorsToysStayGrey) {
    LogCapture capture;
    std::vector<DMToy*> toys = MakeToys(5);
    field->OnAllOrbsSpawn();
    EXPECT_EQ(field->GetIdleToys().size(), 5u);
    EXPECT_TRUE(capture.ContainsError("no collectors"));

    // The last collector leaving gives its toys back to everybody.
    DeathMatchAgent* only = MakeAgent(50, 50);
    field->OnAllOrbsSpawn();
    ASSERT_EQ(OwnedCount(0), 5u);
    field->UnregisterCollector(only);
    EXPECT_EQ(field->GetIdleToys().size(), 5u);
    for (DMToy* toy : toys) {
        EXPECT_TRUE(toy->IsNeutral());
        EXPECT_EQ(toy->toyBody->sharedMaterial(), grey);
    }
}

TEST_F(ToysFieldTest, ACollectorThatIsNotAnAgentIsIgnored) {
    class Stranger : public ToysController::ICollector {
    public:
        void OnToyCollected(Transform*, Transform*) override { ++told; }
        GameObject* GetSceneObject() override { return nullptr; }
        int told = 0;
    } stranger;
    LogCapture capture;
    field->RegisterCollector(&stranger);
    EXPECT_EQ(field->CollectorCount(), 0u);
    EXPECT_TRUE(capture.ContainsError("not an agent"));
    field->UnregisterCollector(&stranger);  // nothing to remove, nothing breaks
    MakeAgent(0, 0);
    MakeToy(0, 0);
    Frames(1);
    EXPECT_EQ(stranger.told, 0);
}

// A flat box of water (layer "Water") from x = −10 to 10, and a spawner at
// (10, 0, 10), over the water's edge.
class GridSpawnerTest : public ToysFieldTest {
protected:
    void SetUp() override {
        ToysFieldTest::SetUp();
        GameObject* water = GameObject::Create("Water");
        water->SetLayer(LayerMask::NameToLayer("Water"));
        water->transform()->SetPosition({0, -0.5f, 10});
        water->AddComponent<BoxCollider>()->SetSize({20, 1, 40});  // x from -10 to 10
        toyTemplate = GameObject::CreateDetached("Toy");
        toyTemplate->AddComponent<DMToy>()->toysController = field;
        GameObject* go = GameObject::Create("Grid");
        go->SetActive(false);
        go->transform()->SetPosition({10, 0, 10});
        spawner = go->AddComponent<GridSpawner>();
        spawner->orbTemplate = toyTemplate;
        spawner->spawnOnStart = false;
        drops = Make<ScriptableEvent>("Drops");
        spawner->spawnInPositionEvent = drops;
        go->SetActive(true);
        Frames(1);
    }
    std::set<std::pair<float, float>> LocalCells() const {
        std::set<std::pair<float, float>> out;
        for (Transform* child : spawner->transform()->children())
            out.insert({child->localPosition().x, child->localPosition().z});
        return out;
    }
    GameObject* toyTemplate = nullptr;
    GridSpawner* spawner = nullptr;
    ScriptableEvent* drops = nullptr;
};

TEST_F(GridSpawnerTest, TheGridPlacesCellsAroundTheSpawner) {
    spawner->transform()->SetPosition({0, 0, 10});  // over water everywhere
    spawner->blockSize = 2;
    spawner->gridSize = {3, 2};
    EXPECT_EQ(spawner->Spawn(), 6);
    const std::set<std::pair<float, float>> expected = {{-3, -2}, {-1, -2}, {1, -2}, {-3, 0}, {-1, 0}, {1, 0}};
    EXPECT_EQ(LocalCells(), expected);
    for (Transform* child : spawner->transform()->children()) EXPECT_EQ(child->localPosition().y, 0.0f);
    EXPECT_EQ(field->GetIdleToys().size(), 6u);  // each toy woke and registered grey
}

TEST_F(GridSpawnerTest, CellsWithoutWaterBelowStayEmpty) {
    spawner->blockSize = 2;
    spawner->gridSize = {20, 1};  // x from 10 - 20 to 10 + 18: half over water
    spawner->Spawn();
    for (const auto& [x, z] : LocalCells()) EXPECT_LE(10 + x, 10.0f);
    EXPECT_EQ(LocalCells().size(), 11u);  // world x −10, −8 … 10
}

TEST_F(GridSpawnerTest, GreyToysDropOnlyOverWater) {
    drops->VectorParameter = {-4, 3, 12};
    drops->Invoke();
    ASSERT_EQ(spawner->transform()->childCount(), 1);
    Transform* dropped = spawner->transform()->GetChild(0);
    EXPECT_EQ(dropped->localPosition(), Vector3(-14, 0, 2));
    EXPECT_TRUE(dropped->gameObject()->GetComponent<DMToy>()->IsNeutral());
    EXPECT_EQ(field->GetIdleToys().size(), 1u);

    drops->VectorParameter = {25, 0, 12};  // no water there
    drops->Invoke();
    EXPECT_EQ(spawner->transform()->childCount(), 1);
}

TEST_F(ToysFieldTest, TheZoneBagUsesEveryZoneOnceAndAnEmptyBagFallsBackToZeroLogged) {
    GameObject* go = GameObject::Create("Area");
    go->SetActive(false);
    auto* area = go->AddComponent<AreaSpawner>();
    area->spawnOnStart = false;
    area->useWeightedSearch = false;
    area->settings.spawnZones = {{{0, 0, 0}, 1}, {{10, 0, 0}, 1}, {{20, 0, 0}, 1}};
    go->SetActive(true);
    std::multiset<int> drawn;
    for (int i = 0; i < 6; ++i) drawn.insert(area->NextZoneIndex());
    EXPECT_EQ(drawn, (std::multiset<int>{0, 0, 1, 1, 2, 2}));

    LogCapture capture;
    area->settings.spawnZones.clear();
    EXPECT_EQ(area->NextZoneIndex(), 0);
    EXPECT_TRUE(capture.ContainsError("no spawn zones"));
}

}  // namespace
