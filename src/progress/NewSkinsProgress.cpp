/*
 * Looks up how much progress towards a new skin a level gives, running once through the first
 * table and then wrapping round the second.
 */
#include "progress/NewSkinsProgress.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NewSkinsProgress::Reflect(TypeBuilder<NewSkinsProgress>& t) {
    t.PELLMOOR_FIELD(firstProgress).PELLMOOR_FIELD(cycledProgress);
}

int NewSkinsProgress::GetNewSkinProgressForLevel(int levelIndex) const {
    const size_t i = levelIndex > 1 ? static_cast<size_t>(levelIndex - 1) : 0;
    const size_t n = firstProgress.size();
    if (i < n) return firstProgress[i];
    if (cycledProgress.empty()) return 0;
    // With 3 first and 2 cycled entries, level 7 gives i = 6 and reads cycledProgress[1].
    return cycledProgress[(i - n) % cycledProgress.size()];
}

}  // namespace Pellmoor::Splashfin
