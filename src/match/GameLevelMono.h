#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Material;
}

namespace Pellmoor::Splashfin {

class DMSkinsController;
class DeathMatchUnitsSpawner;
class GridSpawner;
class LevelColorSet;
class LevelEnvironment;
class MaterialsCollection;
class PowerupsSpawner;
class UnitFoamColor;

// The root of a level template: where its spawners and level data are. The
// match uses the three spawners and the environment's sky colour; the
// others are level data the match does not read.
class GameLevelMono : public Platform::Behaviour {
    PELLMOOR_OBJECT(GameLevelMono, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<GameLevelMono>& t);

    Platform::Ref<DeathMatchUnitsSpawner> agentsSpawner;
    Platform::Ref<GridSpawner> toysSpawner;          // may be empty
    Platform::Ref<PowerupsSpawner> powerupsSpawner;  // may be empty
    Platform::Ref<LevelColorSet> colorSet;
    Platform::Ref<LevelEnvironment> levelEnvironment;  // may be empty
    Platform::Ref<DMSkinsController> dmSkinsController;
    Platform::Ref<MaterialsCollection> materialsCollection;
    // What the colour set tints at level start: the level's water material
    // and the foam materials (both may be empty).
    Platform::Ref<Platform::Material> waterMaterial;
    Platform::Ref<UnitFoamColor> unitFoamColor;

    DeathMatchUnitsSpawner* GetAgentsSpawner() const { return agentsSpawner.get(); }
    GridSpawner* GetToysSpawner() const { return toysSpawner.get(); }
    PowerupsSpawner* GetPowerupsSpawner() const { return powerupsSpawner.get(); }
    LevelColorSet* GetLevelColors() const { return colorSet.get(); }
    // The environment's sky colour, or white without an environment.
    Platform::Color GetSkyColor() const;
    // The colour set's water variant for the level number and its foam
    // colour; nothing without a colour set. The camera keeps the sky colour.
    void ApplyColors(int levelNumber) const;
};

}  // namespace Pellmoor::Splashfin
