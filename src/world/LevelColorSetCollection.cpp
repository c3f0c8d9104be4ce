#include "world/LevelColorSetCollection.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "world/LevelColorSet.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelColorSetCollection::Reflect(TypeBuilder<LevelColorSetCollection>& t) {
    t.PELLMOOR_FIELD(colors).PELLMOOR_FIELD(randomOrder);
}

int LevelColorSetCollection::GetCurrentIndex() {
    const int count = static_cast<int>(colors.size());
    const int result = _currentIndex;
    _currentIndex = randomOrder ? Random::Range(0, count) : (result + 1) % count;
    return result;
}

LevelColorSet* LevelColorSetCollection::GetColorSet() {
    // The empty case is caught before the index moves: a modulo by zero
    // count has no value.
    if (colors.empty()) {
        Log::Error(name() + " not initialized!");
        return nullptr;
    }
    const int index = GetCurrentIndex();
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        // The list shrank under the index (a reloaded asset): start over.
        Log::Error(name() + " not initialized!");
        _currentIndex = 0;
        return nullptr;
    }
    return colors[static_cast<size_t>(index)].get();
}

LevelColorSet* LevelColorSetCollection::GetColorSetByIndex(int index) const {
    if (colors.empty()) return nullptr;
    return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1))].get();
}

}  // namespace Pellmoor::Splashfin
