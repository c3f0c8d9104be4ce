/*
 * Turns layer names into int bit masks and back; each GetMask overload ends up in the
 * initializer_list one, and the name lookups go to Layers.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"
#include "platform/scene/Layers.h"

namespace Pellmoor::Platform {

// The braces select the initializer_list overload; without them this would call itself without
// end.
int LayerMask::GetMask(std::string_view layerName) { return GetMask({layerName}); }

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask.GetMask: there is no layer named \"" + std::string(name) + "\"");
            continue;
        }
        // Names on layers 0 and 3 give 1 | 8 = 9, and a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    for (const std::string& name : layerNames) mask |= GetMask(std::string_view(name));
    return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) { return Layers::NameToLayer(layerName); }

std::string LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

}  // namespace Pellmoor::Platform
