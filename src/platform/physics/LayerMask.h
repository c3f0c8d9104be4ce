#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Platform {

// A set of layers as an int bit mask (bit n = layer n), with the helpers that
// turn layer names into masks. Converts to and from int.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; an unknown name is logged and left out.
    static int GetMask(std::string_view layerName);
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static int GetMask(const std::vector<std::string>& layerNames);
    // The layer number of a name (-1 when unknown), and the name of a layer.
    static int NameToLayer(std::string_view layerName);
    static std::string LayerToName(int layer);
};

}  // namespace Pellmoor::Platform
