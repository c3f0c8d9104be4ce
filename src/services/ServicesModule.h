#pragma once

namespace Pellmoor::Splashfin {

// Makes the service types known by name to the content.
class ServicesModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
