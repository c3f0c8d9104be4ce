#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The pickup templates a power-up spawner draws from, by weight, either from
// its own list or from weighted sub-lists.
class PowerupSpawnerSettings : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PowerupSpawnerSettings, Platform::ScriptableObject)
public:
    struct WeightedTemplate {
        int weight = 0;
        Platform::Ref<Platform::GameObject> templateObject;  // "template" in content
        PELLMOOR_RECORD(WeightedTemplate)
        static void Reflect(Platform::TypeBuilder<WeightedTemplate>& t);
    };

    static void Reflect(Platform::TypeBuilder<PowerupSpawnerSettings>& t);

    std::vector<Platform::Ref<PowerupSpawnerSettings>> collections;
    std::vector<WeightedTemplate> templates;
    bool baked = true;

    Platform::GameObject* GetTemplate();
    int GetTotalWeight();
    Platform::GameObject* GetTemplateFromTemplates();
    Platform::GameObject* GetTemplateFromCollections();

private:
    int _totalWeight = 0;
};

}  // namespace Pellmoor::Splashfin
