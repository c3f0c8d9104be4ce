#pragma once
#include <vector>

#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// How far each level brings the player towards a new skin, in percent: the
// first table is used once, the second repeats for ever after it.
class NewSkinsProgress : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(NewSkinsProgress, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<NewSkinsProgress>& t);

    std::vector<int> firstProgress;
    std::vector<int> cycledProgress;

    // `levelIndex` is 1-based; a level of 0 or less reads as level 1, and a
    // level past the first table with no cycled table (or both empty) gives 0.
    int GetNewSkinProgressForLevel(int levelIndex) const;
};

}  // namespace Pellmoor::Splashfin
