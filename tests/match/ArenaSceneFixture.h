#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/ShippedContent.h"
#include "core/ScriptableEvent.h"
#include "match/DMGameController.h"
#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/DeathMatchTimer.h"
#include "match/InputControls.h"
#include "match/JoystickHandler.h"
#include "match/MoveableBody.h"
#include "match/ToysController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "services/AnalyticsManager.h"

// Counts the raises of a channel.
class RaiseCounter : public Pellmoor::Splashfin::ScriptableEvent::IListener {
public:
    void OnEvent(Pellmoor::Splashfin::ScriptableEvent*) override { ++raises; }
    int raises = 0;
};

// The game's main scene loaded headless from the shipped content, with a
// fresh in-memory profile, a fixed seed and the virtual clock at 50 frames a
// second (one physics step per frame). A test stores the profile values it
// needs, may change the match driver's switches, then builds the level
// (BuildLevel runs the driver's start) and steers the ducks through their
// InputControls.
class ArenaSceneFixture : public EngineFixture {
protected:
    using Agent = Pellmoor::Splashfin::DeathMatchAgent;

    void SetUp() override {
        EngineFixture::SetUp();
        store = ShippedContent::Install(true, 2024);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        ShippedContent::Uninstall();
    }

    // Loads the main scene with the stored level number (its objects are
    // awake, nothing has started yet).
    void LoadArena(int currentWin) {
        using namespace Pellmoor::Platform;
        store->SetInt("current_win", currentWin);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        scene = SceneManager::GetActiveScene();
        ASSERT_NE(scene, nullptr);
        driver = scene->Find("GameController")->GetComponent<Pellmoor::Splashfin::DMGameController>();
        ASSERT_NE(driver, nullptr);
        registry = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::DeathMatchController>("DeathMatchController");
        toys = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::ToysController>("ToysController");
        stats = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::DeathMatchGameStatistics>("DeathMatchGameStatistics");
        playerInput = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::InputControls>("PlayerInputControls");
        timer = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::DeathMatchTimer>("DeathMatchTimer");
        gameEnd = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::ScriptableEvent>("GameEndEvent");
        gameEnd->Subscribe(&gameEndRaises);
    }

    // The first frame: the driver builds the level, spawns and deals.
    void BuildLevel(int currentWin) {
        LoadArena(currentWin);
        Frames(1);
    }

    // The first joystick input in the lobby (the up key, which feeds the
    // on-screen joystick): the gameplay screen opens and the match starts.
    // The key is let go again, and from then on the test steers the player
    // through its InputControls (the joystick no longer writes them).
    void StartByJoystick() {
        using namespace Pellmoor::Platform;
        Input::InjectKey(KeyCode::UpArrow, true);
        Frames(2);
        Input::InjectKey(KeyCode::UpArrow, false);
        Frames(1);
        scene->Find("UI/Joystick")->GetComponent<Pellmoor::Splashfin::JoystickHandler>()->SetEnabled(false);
    }

    // Builds the level and starts the match with the joystick, the bots'
    // brains on or off as asked; the player then stands still (alwaysMove
    // off, stick centred) until a test steers it.
    void StartStillMatch(int currentWin, bool activateBots = false) {
        LoadArena(currentWin);
        driver->activateBots = activateBots;
        Frames(1);
        StartByJoystick();
        ASSERT_TRUE(driver->IsGameStarted());
        BodyOf(AgentOf(0))->SetAlwaysMove(false);
        playerInput->SetAxis(0, 0);
    }

    Agent* AgentOf(int id) const { return registry->GetAgent(id); }
    Pellmoor::Splashfin::MoveableBody* BodyOf(Agent* agent) const {
        return agent->GetComponent<Pellmoor::Splashfin::MoveableBody>();
    }

    // Gives a bot steering axes of its own (bots have no input until their
    // brain makes one) and returns them.
    Pellmoor::Splashfin::InputControls* InputOf(Agent* agent) {
        using namespace Pellmoor::Splashfin;
        MoveableBody* body = BodyOf(agent);
        if (!body->HasInputControls()) {
            auto controls = std::make_unique<InputControls>();
            body->SetInputControls(controls.get());
            Pellmoor::Platform::Assets::Register("TestInput" + std::to_string(agent->GetAgentId()), std::move(controls));
        }
        return body->GetInputControls();
    }

    // Puts a duck somewhere on the water, facing +Z.
    static void Place(Agent* agent, float x, float z) {
        agent->transform()->SetPosition({x, 0.0f, z});
        agent->transform()->SetRotation(Pellmoor::Platform::Quaternion::identity());
    }

    // The toys an agent owns now (copies of the handles).
    std::vector<Pellmoor::Platform::Transform*> OwnedBy(int id) const {
        std::vector<Pellmoor::Platform::Transform*> out;
        if (const auto* list = toys->GetOwnedOrbs(id))
            for (const auto& t : *list)
                if (t) out.push_back(t.get());
        return out;
    }

    // Puts a toy somewhere by hand; the toy field is told, as it must be by
    // anything but a magnet that moves a toy.
    void PlaceToy(Pellmoor::Platform::Transform* toy, const Pellmoor::Platform::Vector3& p) {
        toy->SetPosition(p);
        toys->MarkMoving(toy);
    }

    // Moves `count` of the agent's own toys right under it.
    void DropOwnToysUnder(Agent* agent, int count) {
        std::vector<Pellmoor::Platform::Transform*> own = OwnedBy(agent->GetAgentId());
        ASSERT_GE(static_cast<int>(own.size()), count);
        Pellmoor::Platform::Vector3 p = agent->transform()->position();
        for (int i = 0; i < count; ++i) PlaceToy(own[static_cast<size_t>(i)], {p.x, 0.0f, p.z});
    }

    int PlaceOf(int id) const { return stats->GetBattleStats().at(id).place; }

    std::shared_ptr<Pellmoor::Platform::MemoryKeyValueStore> store;
    Pellmoor::Platform::Scene* scene = nullptr;
    Pellmoor::Splashfin::DMGameController* driver = nullptr;
    Pellmoor::Splashfin::DeathMatchController* registry = nullptr;
    Pellmoor::Splashfin::ToysController* toys = nullptr;
    Pellmoor::Splashfin::DeathMatchGameStatistics* stats = nullptr;
    Pellmoor::Splashfin::InputControls* playerInput = nullptr;
    Pellmoor::Splashfin::DeathMatchTimer* timer = nullptr;
    Pellmoor::Splashfin::ScriptableEvent* gameEnd = nullptr;
    RaiseCounter gameEndRaises;
};
