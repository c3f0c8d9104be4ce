#pragma once

namespace Pellmoor::Splashfin {

// Makes the arena match's types (src/match) known by name to the content.
class MatchModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
