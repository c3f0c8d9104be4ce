#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A bot's wandering: a random point on the water around the bot. Its reach
// follows the bot's power; choosing the point comes with the bots.
class ActionDMWander : public Platform::Behaviour {
    PELLMOOR_OBJECT(ActionDMWander, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ActionDMWander>& t);

    float minRadius = 6.0f;
    float maxRadius = 8.0f;
    int maxAttempts = 100;
};

}  // namespace Pellmoor::Splashfin
