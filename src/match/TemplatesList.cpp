/*
 * Hands out templates from a list, by id or at random.
 */
#include "match/TemplatesList.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TemplatesList::TemplateWithId::Reflect(TypeBuilder<TemplateWithId>& t) {
    // The content name is "template", a C++ keyword that cannot name the member.
    t.PELLMOOR_FIELD(id).PELLMOOR_FIELD_AS("template", templateObject);
}

void TemplatesList::Reflect(TypeBuilder<TemplatesList>& t) { t.PELLMOOR_FIELD(templates); }

GameObject* TemplatesList::GetTemplateWithId(int id) const {
    for (const TemplateWithId& entry : templates)
        if (entry.id == id) return entry.templateObject.get();
    return nullptr;
}

GameObject* TemplatesList::GetRandomTemplate() const {
    if (templates.empty()) {
        Log::Error("TemplatesList '" + name() + "' has no templates");
        return nullptr;
    }
    // The drawn entry may itself hold an empty reference, so null can come back from a filled list
    // too.
    return templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))].templateObject.get();
}

}  // namespace Pellmoor::Splashfin
