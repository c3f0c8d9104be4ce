#pragma once
#include <vector>

#include "match/ToysSpawnerSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class TemplatesList;

// Scatters copies of a template over circular zones: each copy picks a zone
// (weighted by the zones' radii, or from a bag that uses every zone once
// before any is used again) and a random point inside it.
class AreaSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(AreaSpawner, Platform::Behaviour)
public:
    // The most copies one call makes.
    static constexpr int kMaxObjects = 1000;

    static void Reflect(Platform::TypeBuilder<AreaSpawner>& t);

    Platform::Ref<Platform::Transform> objectsRoot;  // this object when empty
    Platform::Ref<Platform::Transform> spawnTemplate;
    // When set, every copy draws a template from it.
    Platform::Ref<TemplatesList> templatesList;
    bool spawnOnStart = true;
    ToysSpawnerSettings settings;
    bool useWeightedSearch = true;

    void Start() override;
    int GetObjectsCount() const { return settings.toysCount; }
    // `count` copies (the settings' count when 0 or less); returns how many
    // were made.
    int Spawn(int count);
    void SpawnDefault() { Spawn(0); }
    Platform::GameObject* GetTemplate() const;
    // The zone for the next copy.
    int NextZoneIndex();

private:
    int BagIndex();
    int WeightedIndex();

    std::vector<int> _areaIndexes;
    std::vector<float> _weights;
};

}  // namespace Pellmoor::Splashfin
