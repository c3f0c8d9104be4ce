#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// Templates looked up by an integer id (the agent templates of a level, for
// instance).
class TemplatesList : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(TemplatesList, Platform::ScriptableObject)
public:
    struct TemplateWithId {
        int id = 0;
        Platform::Ref<Platform::GameObject> templateObject;  // "template" in content
        PELLMOOR_RECORD(TemplateWithId)
        static void Reflect(Platform::TypeBuilder<TemplateWithId>& t);
    };

    static void Reflect(Platform::TypeBuilder<TemplatesList>& t);

    std::vector<TemplateWithId> templates;

    // The template of the first entry with that id, or null.
    Platform::GameObject* GetTemplateWithId(int id) const;
    // A uniformly random entry's template; null (logged) for an empty list.
    Platform::GameObject* GetRandomTemplate() const;
};

}  // namespace Pellmoor::Splashfin
