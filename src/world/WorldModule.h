#pragma once

namespace Pellmoor::Splashfin {

// Makes the effects, cameras and environment types known by name (for content loading).
class WorldModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
