#pragma once

namespace Pellmoor::Splashfin {

// Makes the shared game types (event channel, timers, scene utilities) known
// by name to the content.
class CoreModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
