#pragma once

namespace Pellmoor::Splashfin {

// Makes the profile, upgrades, ranks and catalogue types known by name (for content loading).
class ProgressModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
