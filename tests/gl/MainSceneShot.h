#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "GlFixture.h"
#include "common/ShippedContent.h"
#include "platform/render/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"

// The shipped content drawn with the real renderer: a test loads "Main"
// (after storing the profile values it needs) and reads the frames.
class MainSceneShot : public GlFixture {
protected:
    explicit MainSceneShot(uint64_t seed) : _seed(seed) {}

    void SetUp() override {
        GlFixture::SetUp();
        if (HasFatalFailure()) return;
        store = ShippedContent::Install(false, _seed);
    }
    void TearDown() override {
        // Glyphs of other scripts filled the atlas: later tests start from an
        // empty one, as the program does.
        Pellmoor::Platform::GlyphAtlas::Get().Clear();
        GlFixture::TearDown();
        ShippedContent::Uninstall();
    }

    Pellmoor::Platform::Text* Label(const std::string& path) const {
        Pellmoor::Platform::GameObject* go = Pellmoor::Platform::SceneManager::GetActiveScene()->Find(path);
        return go ? go->GetComponent<Pellmoor::Platform::Text>() : nullptr;
    }

    // Writes the last frame read to the temporary folder, for a look.
    void Save(const std::string& name) const {
        Pellmoor::Platform::PngCodec::Write((std::filesystem::temp_directory_path() / name).string(), pixels, width,
                                           height);
    }

    std::shared_ptr<Pellmoor::Platform::MemoryKeyValueStore> store;

private:
    uint64_t _seed;
};
