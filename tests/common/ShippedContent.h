#pragma once
#include <cstdint>
#include <memory>

#include "app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
#include "services/AnalyticsEventFile.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"

// What a test of the shipped content needs from the program's set-up: every
// type registered, physics, UI and tweens installed, the content root, a
// fresh in-memory profile, no analytics file, fresh analytics and language
// state and a fixed seed. Install after the engine fixture's SetUp (a GL
// fixture has put in the renderer with its window by then); Uninstall after
// its TearDown.
namespace ShippedContent {

inline std::shared_ptr<Pellmoor::Platform::MemoryKeyValueStore> Install(bool headless, uint64_t seed) {
    using namespace Pellmoor::Platform;
    using namespace Pellmoor::Splashfin;
    Application::RegisterTypes();
    PhysicsModule::Install();
    UiModule::Install(headless);
    TweenModule::Install(headless);
    Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    auto store = std::make_shared<MemoryKeyValueStore>();
    KeyValueStore::SetCurrent(store);
    AnalyticsEventFile::SetDataDirectory("");
    AnalyticsManager::Reset();
    LocalizationManager::Reset();
    Random::InitState(seed);
    return store;
}

inline void Uninstall() {
    using namespace Pellmoor::Platform;
    using namespace Pellmoor::Splashfin;
    Input::Reset();
    PhysicsModule::Shutdown();
    KeyValueStore::SetCurrent(nullptr);
    AnalyticsManager::Reset();
    LocalizationManager::Reset();
}

}  // namespace ShippedContent
