/*
 * Draws one index and sets each listed object active or inactive by comparing its place with the
 * draw, so another call replaces the earlier choice.
 */
#include "world/RandomObjectActivator.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RandomObjectActivator::Reflect(TypeBuilder<RandomObjectActivator>& t) {
    t.PELLMOOR_FIELD(objects)
        .PELLMOOR_FIELD(enableOnStart)
        .Method("EnableRandom", &RandomObjectActivator::EnableRandom);
}

void RandomObjectActivator::EnableRandom() {
    if (objects.empty()) return;
    // Null entries count in the draw too; if one is chosen, the other objects are all hidden.
    const int chosen = Random::Range(0, static_cast<int>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace Pellmoor::Splashfin
