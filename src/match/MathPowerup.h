#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

class Coin;
class PowerupsSettings;

// An arithmetic pickup: when it starts it draws which power-up it carries
// from `ids`, gives that id to its pickup and labels it ("+10", "-5", "x2").
class MathPowerup : public Platform::Behaviour {
    PELLMOOR_OBJECT(MathPowerup, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<MathPowerup>& t);

    std::vector<int> ids;
    Platform::Ref<Coin> powerup;
    Platform::Ref<Platform::Text> mathLabel;  // may be empty
    Platform::Ref<PowerupsSettings> settings;

    void Start() override;
    // The label of a definition: the sign of its kind and the whole part of
    // its power (no sign for the timed kinds).
    static std::string LabelOf(int typeValue, float power);
};

}  // namespace Pellmoor::Splashfin
