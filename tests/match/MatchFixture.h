#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "core/CoreModule.h"
#include "core/ScriptableEvent.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/NicksCollection.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "progress/PlayerData.h"
#include "ui/DeathMatchUIController.h"

// A display controller that remembers the kills it was told about.
class RecordingUIController : public Pellmoor::Splashfin::DeathMatchUIController {
public:
    void OnKill(int winnerId, int loserId) override { kills.emplace_back(winnerId, loserId); }
    std::vector<std::pair<int, int>> kills;
};

// Counts the raises of a channel and keeps the parameters of the last one.
class ChannelProbe : public Pellmoor::Splashfin::ScriptableEvent::IListener {
public:
    void OnEvent(Pellmoor::Splashfin::ScriptableEvent* e) override {
        ++raises;
        lastBool = e->Parameter;
        lastInt = e->IntParameter;
    }
    int raises = 0;
    bool lastBool = false;
    int lastInt = -1;
};

// The shared assets of one match (registry, statistics, display controller,
// names, profile, channels), a match driver in the scene, and agents built
// in code with only the parts the registry and the head-on rule use.
class MatchFixture : public EngineFixture {
protected:
    using Agent = Pellmoor::Splashfin::DeathMatchAgent;

    void SetUp() override {
        using namespace Pellmoor::Splashfin;
        using namespace Pellmoor::Platform;
        EngineFixture::SetUp();
        CoreModule::Register();
        Application::RegisterTypes();
        Random::InitState(12345);

        profile = Make<PlayerData>("PlayerData");
        profile->PlayerName = "Robin";
        nicks = Make<NicksCollection>("NicksCollection");
        nicks->nicks = {"Ada", "Bo", "Cy", "Dee"};
        stats = Make<DeathMatchGameStatistics>("DeathMatchGameStatistics");
        ui = Make<RecordingUIController>("DeathMatchUIController");
        unitKill = Make<ScriptableEvent>("OnUnitKillEvent");
        lastKill = Make<ScriptableEvent>("OnLastPlayerKillEvent");
        registry = Make<DeathMatchController>("DeathMatchController");
        registry->playerData = profile;
        registry->nicksCollection = nicks;
        registry->dmGameStatistics = stats;
        registry->uiController = ui;
        registry->onUnitKillEvent = unitKill;
        registry->onLastPlayerKillEvent = lastKill;
        // What the arena scene's wiring does when it wakes.
        registry->OnAwake();
        stats->OnAwake();
        ui->OnAwake();

        unitKill->Subscribe(&unitKillProbe);
        lastKill->Subscribe(&lastKillProbe);

        GameObject* driverObject = GameObject::Create("Driver");
        driverObject->SetActive(false);
        driver = driverObject->AddComponent<DMGameController>();
        driver->dmController = registry;
        driver->lastKillEvent = lastKill;
        driverObject->SetActive(true);
        Frames(1);
    }

    template <class T>
    T* Make(const std::string& name) {
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        Pellmoor::Platform::Assets::Register(name, std::move(asset));
        return raw;
    }

    // An agent as the spawner leaves it: registered, with the given power.
    Agent* Spawn(int power) {
        using namespace Pellmoor::Splashfin;
        auto* go = Pellmoor::Platform::GameObject::Create("Duck");
        go->SetTag("Agent");
        auto* agentPower = go->AddComponent<DeathMatchAgentPower>();
        auto* agent = go->AddComponent<DeathMatchAgent>();
        agent->deathMatchController = registry;
        agent->gameStatistics = stats;
        agent->power = agentPower;
        agent->OnStart();
        agentPower->ChangePower(power - 1);
        agents.push_back(agent);
        return agent;
    }

    std::vector<Agent*> SpawnWithPowers(const std::vector<int>& powers) {
        std::vector<Agent*> out;
        for (int p : powers) out.push_back(Spawn(p));
        return out;
    }

    // Rows for every agent, then the match start.
    void StartMatch() {
        registry->OnAllAgentsCreated();
        driver->OnLevelStart();
    }

    // `mover` runs into `other` during its own move.
    static void Touch(Agent* mover, Agent* other) {
        Pellmoor::Platform::ControllerColliderHit hit;
        hit.gameObject = other->gameObject();
        mover->OnControllerColliderHit(hit);
    }

    int PlaceOf(int id) const { return stats->GetBattleStats().at(id).place; }
    bool Registered(int id) const { return registry->GetAgent(id) != nullptr; }

    Pellmoor::Splashfin::PlayerData* profile = nullptr;
    Pellmoor::Splashfin::NicksCollection* nicks = nullptr;
    Pellmoor::Splashfin::DeathMatchGameStatistics* stats = nullptr;
    RecordingUIController* ui = nullptr;
    Pellmoor::Splashfin::ScriptableEvent* unitKill = nullptr;
    Pellmoor::Splashfin::ScriptableEvent* lastKill = nullptr;
    Pellmoor::Splashfin::DeathMatchController* registry = nullptr;
    Pellmoor::Splashfin::DMGameController* driver = nullptr;
    ChannelProbe unitKillProbe;
    ChannelProbe lastKillProbe;
    std::vector<Agent*> agents;
};
