#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The look of one level of the lobby's level strip; the numbers are fixed.
PELLMOOR_ENUM(LevelIconState, Normal = 0, Current = 1, Completed = 2, Count = 3)

// One level of the strip: one state object per look, exactly one shown.
class LevelIcon : public Platform::Behaviour {
    PELLMOOR_OBJECT(LevelIcon, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<LevelIcon>& t);

    // Indexed by LevelIconState (three entries, possibly empty).
    std::vector<Platform::Ref<Platform::GameObject>> states =
        std::vector<Platform::Ref<Platform::GameObject>>(static_cast<size_t>(LevelIconState::Count));
    Platform::Ref<Platform::GameObject> bonusLevelMark;  // may be empty

    // Shows exactly the state object of `state` and the bonus mark when asked.
    void Init(LevelIconState state, bool isBonusLevel);
    LevelIconState GetState() const { return _state; }

private:
    LevelIconState _state = LevelIconState::Normal;
};

}  // namespace Pellmoor::Splashfin
