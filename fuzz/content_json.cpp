// The content loader on any text: settings assets, templates and scenes. It
// must report and never crash, hang, overflow the stack or leak, whatever the
// document holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/assets/ContentLoader.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

using namespace Pellmoor::Platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ContentLoader::AssetTypeName(text, "fuzz.json");
    Material material;
    ContentLoader::LoadAssetFields(&material, text, "fuzz.json");

    if (GameObject* root = ContentLoader::LoadPrefab(text, "fuzz.json")) Object::DestroyImmediate(root);
    for (GameObject* root : ContentLoader::LoadSceneObjects(text, "fuzz.json")) Object::DestroyImmediate(root);
    return 0;
}
