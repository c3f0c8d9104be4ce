/*
 * Switches a level icon to one of its looks by activating the matching state object and
 * deactivating the others.
 */
#include "ui/LevelIcon.h"

#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelIcon::Reflect(TypeBuilder<LevelIcon>& t) {
    t.PELLMOOR_FIELD(states).PELLMOOR_FIELD(bonusLevelMark);
}

void LevelIcon::Init(LevelIconState state, bool isBonusLevel) {
    _state = state;
    // Empty entries are skipped, so a look without an object simply shows nothing.
    for (size_t i = 0; i < states.size(); ++i)
        if (GameObject* go = states[i].get()) go->SetActive(static_cast<int>(i) == static_cast<int>(state));
    if (bonusLevelMark) bonusLevelMark->SetActive(isBonusLevel);
}

}  // namespace Pellmoor::Splashfin
