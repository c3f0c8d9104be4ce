#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// Shows one object of a list, chosen at random, and hides the others (one
// of several looks of a prop). An empty list does nothing.
class RandomObjectActivator : public Platform::Behaviour {
    PELLMOOR_OBJECT(RandomObjectActivator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RandomObjectActivator>& t);

    std::vector<Platform::Ref<Platform::GameObject>> objects;
    bool enableOnStart = true;

    void Start() override {
        if (enableOnStart) EnableRandom();
    }
    void EnableRandom();
};

}  // namespace Pellmoor::Splashfin
