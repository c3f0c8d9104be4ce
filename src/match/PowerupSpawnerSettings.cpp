/*
 * Picks a pickup template by a weighted walk. GetTemplate uses the sub-lists when there are any
 * and ignores its own templates then; otherwise it walks its own list. Both walks draw a number
 * below the total weight and take weights off it until an entry covers the rest.
 */
#include "match/PowerupSpawnerSettings.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PowerupSpawnerSettings::WeightedTemplate::Reflect(TypeBuilder<WeightedTemplate>& t) {
    t.PELLMOOR_FIELD(weight).PELLMOOR_FIELD_AS("template", templateObject);
}

void PowerupSpawnerSettings::Reflect(TypeBuilder<PowerupSpawnerSettings>& t) {
    t.PELLMOOR_FIELD(collections)
        .PELLMOOR_FIELD(templates)
        .PELLMOOR_FIELD(baked);
}

GameObject* PowerupSpawnerSettings::GetTemplate() {
    GameObject* picked = collections.empty() ? GetTemplateFromTemplates() : GetTemplateFromCollections();
    if (!picked) Log::Error("PowerupSpawnerSettings '" + name() + "': no template to spawn (the list is empty)");
    return picked;
}

int PowerupSpawnerSettings::GetTotalWeight() {
    // With baked set, the first non-zero sum is kept, so later weight changes are not seen. A sum
    // of 0 is worked out again on each call.
    if (baked && _totalWeight != 0) return _totalWeight;
    int sum = 0;
    for (const WeightedTemplate& w : templates) sum += w.weight;
    _totalWeight = sum;
    return sum;
}

// The first entry whose weight is at least the draw wins; otherwise its
// weight is taken off the draw and the walk goes on.
GameObject* PowerupSpawnerSettings::GetTemplateFromTemplates() {
    const int total = GetTotalWeight();
    int a = total > 0 ? Random::Range(0, total) : 0;
    for (const WeightedTemplate& w : templates) {
        // With weights 2 and 3 and a draw of 4, the first entry fails and leaves 2, which the
        // second covers.
        if (w.weight >= a) return w.templateObject.get();
        a -= w.weight;
    }
    return nullptr;
}

GameObject* PowerupSpawnerSettings::GetTemplateFromCollections() {
    int total = 0;
    for (const Ref<PowerupSpawnerSettings>& c : collections)
        if (c) total += c->GetTotalWeight();
    _totalWeight = total;
    int a = total > 0 ? Random::Range(0, total) : 0;
    for (const Ref<PowerupSpawnerSettings>& c : collections) {
        if (!c) continue;
        const int weight = c->GetTotalWeight();
        // The chosen sub-list draws from its own templates; its own collections are not followed.
        if (weight >= a) return c->GetTemplateFromTemplates();
        a -= weight;
    }
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
