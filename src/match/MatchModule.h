#pragma once

namespace Pellmoor::Splashfin {

// Makes the arena match's types known by name to the content, together with
// the pieces of the other game folders that the match builds on so far.
class MatchModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
