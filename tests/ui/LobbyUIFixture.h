#pragma once
#include <memory>
#include <string>

#include "common/ShippedContent.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "progress/PlayerData.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"
#include "ui/LobbyUI.h"

// The game's main scene loaded headless from the shipped content with a fresh
// in-memory profile: the lobby is the screen shown when it starts.
class LobbyUIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        store = ShippedContent::Install(true, 7);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        ShippedContent::Uninstall();
    }

    // Stores the level number and coins, loads "Main" and runs its first
    // frames (the screens start and the lobby shows).
    void LoadMain(int currentWin, int coins) {
        using namespace Pellmoor::Platform;
        store->SetInt("current_win", currentWin);
        store->SetInt("coins", coins);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        Frames(2);
        FindLobby();
    }

    void FindLobby() {
        using namespace Pellmoor::Platform;
        Scene* scene = SceneManager::GetActiveScene();
        ASSERT_NE(scene, nullptr);
        GameObject* go = scene->Find("UI/Lobby");
        ASSERT_NE(go, nullptr);
        lobby = go->GetComponent<Pellmoor::Splashfin::LobbyUI>();
        ASSERT_NE(lobby, nullptr);
        profile = Assets::Load<Pellmoor::Splashfin::PlayerData>("PlayerData");
        ASSERT_NE(profile, nullptr);
    }

    Pellmoor::Platform::GameObject* Find(const std::string& path) const {
        return Pellmoor::Platform::SceneManager::GetActiveScene()->Find(path);
    }

    std::shared_ptr<Pellmoor::Platform::MemoryKeyValueStore> store;
    Pellmoor::Splashfin::LobbyUI* lobby = nullptr;
    Pellmoor::Splashfin::PlayerData* profile = nullptr;
};
