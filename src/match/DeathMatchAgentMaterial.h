#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class UnitMaterialData;

// An agent's body colour: the colour entry it wears and the parts of the
// body that take its material.
class DeathMatchAgentMaterial : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchAgentMaterial, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchAgentMaterial>& t);

    std::vector<Platform::Ref<Platform::Transform>> roots;
    Platform::Ref<UnitMaterialData> agentMaterialData;

    void Start() override { ApplyMaterial(); }
    void SetMaterialData(UnitMaterialData* data);
    UnitMaterialData* GetMaterialData() const { return agentMaterialData.get(); }
    // The display colour of the worn colour; white without one.
    Platform::Color GetAgentUIColor() const;
    // Gives the renderers of `roots` and their active descendants the
    // colour's body material; renderers marked FixedMaterial keep theirs.
    void ApplyMaterial();
};

}  // namespace Pellmoor::Splashfin
