#pragma once
#include <memory>
#include <string>

#include "common/ShippedContent.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchGameStatistics.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Random.h"
#include "platform/input/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerData.h"
#include "services/AnalyticsManager.h"

// The shipped results content (screen and row templates, profile,
// statistics) on a headless 1080x1920 screen, with a fresh in-memory store
// and a fixed seed. SetUp runs the first frame.
class ResultsFixture : public EngineFixture {
protected:
    void SetUp() override {
        using namespace Pellmoor::Platform;
        using namespace Pellmoor::Splashfin;
        EngineFixture::SetUp();
        Display::SetSize(1080, 1920);
        store = ShippedContent::Install(true, 777);
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Pellmoor::Platform::Display::Reset();
        ShippedContent::Uninstall();
    }

    Pellmoor::Platform::Transform* MakeCanvas() {
        using namespace Pellmoor::Platform;
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        return go->transform();
    }

    // The profile as the main scene reads it from the store.
    Pellmoor::Splashfin::PlayerData* LoadProfile() {
        auto* data = Pellmoor::Platform::Assets::Load<Pellmoor::Splashfin::PlayerData>("PlayerData");
        data->LoadData();
        return data;
    }

    // A row of the match statistics for agent `id` with that final power.
    Pellmoor::Splashfin::DeathMatchAgent* AddAgent(Pellmoor::Splashfin::DeathMatchGameStatistics* stats, int id,
                                                   int power) {
        using namespace Pellmoor::Splashfin;
        auto* go = Pellmoor::Platform::GameObject::Create("Duck" + std::to_string(id));
        auto* agentPower = go->AddComponent<DeathMatchAgentPower>();
        auto* agent = go->AddComponent<DeathMatchAgent>();
        agent->power = agentPower;
        agent->SetAgentId(id);
        stats->RegisterAgent(agent);
        agentPower->ChangePower(power - agentPower->GetPower());
        stats->OnPowerChange(agent);
        return agent;
    }

    // Frames until every tween has ended (at most `limit`).
    void SettleTweens(int limit = 2000) {
        for (int i = 0; i < limit && Pellmoor::Platform::Tweens::TotalActive() > 0; ++i) Frames(1);
    }

    std::shared_ptr<Pellmoor::Platform::MemoryKeyValueStore> store;
};
