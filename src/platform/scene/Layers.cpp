/*
 * Maps layer numbers to names through one table shared by the whole program, built on first use.
 * An empty string marks a layer without a name.
 */
#include "platform/scene/Layers.h"

#include <array>

namespace Pellmoor::Platform {

namespace {
std::array<std::string, Layers::Count> MakeDefaults() {
    std::array<std::string, Layers::Count> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, Layers::Count>& Table() {
    static std::array<std::string, Layers::Count> names = MakeDefaults();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match layer 3 in the
    // default table.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < Count; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return "";
    return Table()[static_cast<size_t>(layer)];
}

int Layers::Add(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& t = Table();
    // The search starts at 8, so the nameless built-in slots 3, 6 and 7 are not handed out. From
    // the defaults, a first new name gets 8 and the next 9, while "Water" returns its existing 4.
    for (int i = 8; i < Count; ++i)
        if (t[static_cast<size_t>(i)].empty()) {
            t[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    return -1;
}

bool Layers::Set(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count) return false;
    Table()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void Layers::ResetToDefaults() { Table() = MakeDefaults(); }

}  // namespace Pellmoor::Platform
