#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class LevelColorSet;

// The level colour sets in play order, or in random order after the first.
class LevelColorSetCollection : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(LevelColorSetCollection, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<LevelColorSetCollection>& t);

    std::vector<Platform::Ref<LevelColorSet>> colors;
    bool randomOrder = false;

    // The current set; the index then moves on (to the next set, or to a
    // random one in random order). Empty collection: null, logged.
    LevelColorSet* GetColorSet();
    // The set at the index clamped into the list; null for an empty list.
    LevelColorSet* GetColorSetByIndex(int index) const;
    int currentIndex() const { return _currentIndex; }

private:
    int GetCurrentIndex();

    int _currentIndex = 0;
};

}  // namespace Pellmoor::Splashfin
