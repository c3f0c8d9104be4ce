#pragma once
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// The 32 named layers of scene objects. The built-in ones are "Default" (0),
// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5);
// further names are added by the content (or by Add) from layer 8 on.
class Layers {
public:
    static constexpr int Count = 32;
    // The layer of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
    // Gives `name` the first free user layer (8..31) unless it exists;
    // returns its layer, or -1 when all are taken.
    static int Add(std::string_view name);
    static bool Set(int layer, std::string_view name);
    // Restores the built-in table.
    static void ResetToDefaults();
};

}  // namespace Pellmoor::Platform
