/*
 * Draws one key at random and puts its localized text in the label; the same key can come up twice
 * running.
 */
#include "world/RandomLabel.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RandomLabel::Reflect(TypeBuilder<RandomLabel>& t) {
    t.PELLMOOR_FIELD(label).PELLMOOR_FIELD(keys).Method("SetRandomLabel", &RandomLabel::SetRandomLabel);
}

void RandomLabel::SetRandomLabel() {
    if (keys.empty() || !label) return;
    // Range leaves out its upper bound: three keys give 0, 1 or 2.
    const auto& key = keys[static_cast<size_t>(Random::Range(0, static_cast<int>(keys.size())))];
    label->text = LocalizationManager::GetText(key);
}

}  // namespace Pellmoor::Splashfin
