#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Material;
}

namespace Pellmoor::Splashfin {

// The decoration around a level's water, drawn with one shared material whose
// "_FogColor" is the level's sky colour.
class LevelEnvironment : public Platform::Behaviour {
    PELLMOOR_OBJECT(LevelEnvironment, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<LevelEnvironment>& t);

    Platform::Ref<Platform::Material> pillarsMaterial;

    // "_FogColor" of the pillars' material (white without one).
    Platform::Color GetSkyColor() const;
    // Every renderer among the active descendants takes the pillars' material.
    void ApplyMaterial();
};

}  // namespace Pellmoor::Splashfin
