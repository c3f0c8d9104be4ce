#pragma once

namespace Pellmoor::Splashfin {

// Makes the bots' component types known by name (for content loading).
class BotsModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
