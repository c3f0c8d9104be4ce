#pragma once
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/World.h"

// Starts every test from an empty world, a virtual clock at 50 frames a
// second (one fixed step per frame) and the test content folder.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Pellmoor::Platform;
        Engine::Get().Reset();
        Engine::Get().UseVirtualClock(50.0f);
        SceneManager::ClearListeners();
        World::Reset();
        Assets::SetRoot(SPLASHFIN_TEST_DATA "/assets");
    }
    void TearDown() override {
        using namespace Pellmoor::Platform;
        Assets::Reset();
        World::Reset();
        Engine::Get().Reset();
    }
    void Frames(int n) { Pellmoor::Platform::Engine::Get().Run(n); }
};
