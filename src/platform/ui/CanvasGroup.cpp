/*
 * Combines the enabled groups on an object and its ancestors, walking from the object up to the
 * root. Alphas multiply, while one group that switches a flag off is enough to clear it.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Platform {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.PELLMOOR_FIELD(alpha)
        .PELLMOOR_FIELD(interactable)
        .PELLMOOR_FIELD(blocksRaycasts)
        .PELLMOOR_FIELD(ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* go) {
    Effect e;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
            // Each factor is clamped, so two nested groups at 0.5 give 0.25 and an alpha of 3
            // counts as 1.
            e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the whole object, so its other groups still count.
        if (stop) break;
    }
    return e;
}

}  // namespace Pellmoor::Platform
