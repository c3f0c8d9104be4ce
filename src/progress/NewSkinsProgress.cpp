#include "progress/NewSkinsProgress.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(NewSkinsProgress)

void NewSkinsProgress::Reflect(TypeBuilder<NewSkinsProgress>& t) {
    t.Field("firstProgress", &NewSkinsProgress::firstProgress).Field("cycledProgress", &NewSkinsProgress::cycledProgress);
}

int NewSkinsProgress::GetNewSkinProgressForLevel(int levelIndex) const {
    const size_t i = levelIndex > 1 ? static_cast<size_t>(levelIndex - 1) : 0;
    const size_t n = firstProgress.size();
    if (i < n) return firstProgress[i];
    if (cycledProgress.empty()) return 0;
    return cycledProgress[(i - n) % cycledProgress.size()];
}

}  // namespace Pellmoor::Splashfin
