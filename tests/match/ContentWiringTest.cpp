/*
 * Loads each scene and template found as JSON in the asset folders and fails if doing so logs an
 * error about a reference or a missing component. The names come from walking the folders, so new
 * content is covered without touching the test. Errors are gathered over the whole run and
 * compared with an empty list at the end, so one failure prints all the wiring messages together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ShippedContent.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"

using namespace Pellmoor::Platform;

namespace {

class ContentWiring : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ShippedContent::Install(true, 7);
    }
    // The content is uninstalled last, so it is still in place while the engine fixture tears
    // down.
    void TearDown() override {
        EngineFixture::TearDown();
        ShippedContent::Uninstall();
    }
    // Subfolders are searched but dropped from the result: "prefabs/a/Duck.json" gives "Duck". A
    // missing folder throws, which fails the test.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(SPLASHFIN_ASSET_DIR) + "/" + folder))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        return names;
    }
    // Wiring errors: references that are required and empty, or that name
    // nothing.
    static std::vector<std::string> WiringErrors(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == Log::Level::Error &&
                (e.text.find("reference") != std::string::npos || e.text.find("has no component") != std::string::npos))
                out.push_back(e.text);
        return out;
    }
};

TEST_F(ContentWiring, EveryShippedSceneAndTemplateLoadsWithItsReferencesWired) {
    const std::vector<std::string> scenes = Names("scenes");
    const std::vector<std::string> templates = Names("prefabs");
    // The lower bounds keep the loops below from passing on an empty or nearly empty list.
    ASSERT_GE(scenes.size(), 2u);
    ASSERT_GT(templates.size(), 20u);
    LogCapture log;
    for (const std::string& name : scenes) {
        std::string text, file;
        ASSERT_TRUE(Assets::ReadScene(name, text, file)) << name;
        // The roots go at once, so that one scene's objects are not around while the next one
        // loads.
        for (GameObject* root : ContentLoader::LoadSceneObjects(text, file)) Object::DestroyImmediate(root);
    }
    for (const std::string& name : templates) EXPECT_NE(Assets::LoadPrefab(name), nullptr) << name;
    EXPECT_EQ(WiringErrors(log), std::vector<std::string>{});
}

}  // namespace
