/*
 * Gives the service tests a common, isolated starting point on top of the engine's own fixture.
 * SetUp installs an in-memory store, empties a scratch folder and resets the services, whose state
 * is static and would otherwise leak from test to test; TearDown undoes this in roughly the
 * reverse order. Derived fixtures call the base SetUp first and the base TearDown last, so
 * whatever they configure is not wiped by ResetServices.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/device/Device.h"
#include "platform/scene/EngineFixture.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "services/AnalyticsEventFile.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"
#include "services/ServicesModule.h"
#include "services/SocialPlatform.h"
#include "services/Vibrator.h"

// A fresh engine world, an in-memory store, a scratch folder and the
// services back in their start state.
class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        using namespace Pellmoor;
        EngineFixture::SetUp();
        Splashfin::ServicesModule::Register();
        store = std::make_shared<Platform::MemoryKeyValueStore>();
        Platform::KeyValueStore::SetCurrent(store);
        // Kept because tests point the text root at their scratch folder; TearDown puts it back.
        previousTextRoot = Platform::TextResources::Root();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name are part of the folder name, so different tests running at once do
        // not share files.
        scratch = std::filesystem::temp_directory_path() /
                  ("splashfin-services-" + std::string(info->test_suite_name()) + "-" + info->name());
        // A run that crashed may have left files behind, and an old event file would add to the
        // counts.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        ResetServices();
    }
    void TearDown() override {
        using namespace Pellmoor;
        // Comes before the folder is removed, since it closes the event file that may lie inside.
        ResetServices();
        Platform::TextResources::SetRoot(previousTextRoot);
        Platform::KeyValueStore::SetCurrent(nullptr);
        std::filesystem::remove_all(scratch);
        EngineFixture::TearDown();
    }
    static void ResetServices() {
        using namespace Pellmoor;
        Splashfin::LocalizationManager::Reset();
        Splashfin::AnalyticsManager::Reset();
        Splashfin::AnalyticsEventFile::Close();
        Splashfin::AnalyticsEventFile::SetDataDirectory("");
        Splashfin::SocialPlatform::Reset();
        Splashfin::Vibrator::Reset();
        Platform::Device::Reset();
    }
    // Writes a file into the scratch folder and returns its path.
    std::string WriteScratch(const std::string& name, const std::string& text) {
        auto path = scratch / name;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path.string();
    }

    std::shared_ptr<Pellmoor::Platform::MemoryKeyValueStore> store;
    std::filesystem::path scratch;
    std::string previousTextRoot;
};
