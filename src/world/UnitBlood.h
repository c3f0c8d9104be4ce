#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "world/FxManagerSettings.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class DeathMatchAgent;

// The coloured splash of a hit agent and the splat on the water where it is
// knocked out, both tinted with the agent's body colour and as big as the
// agent. The colour is read once, on first use, and kept.
class UnitBlood : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitBlood, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitBlood>& t);

    // The transform whose scale is the agent's size (the model that grows
    // with power); empty: the agent's own transform.
    Platform::Ref<Platform::Transform> scaleReference;

    // Splash at the agent's blood point.
    void ShowBodyBlood();
    // Splat on the water below the agent; none without water below.
    void ShowFloorBlood();

    const Platform::Color& GetUnitColor() const { return _unitColor; }
    // The agent's size factor (x of the reference's local scale) and scale.
    Platform::Vector3 UnitScale() const;

private:
    void CacheUnit();
    void SpawnEffect(const Platform::Vector3& position, FxManagerSettings::FxType type);

    Platform::Ref<DeathMatchAgent> _dmAgent;
    Platform::Color _unitColor = Platform::Color::white();
};

}  // namespace Pellmoor::Splashfin
