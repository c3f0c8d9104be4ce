#pragma once
#include <cstdint>
#include <string>

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

// Every sound of the game. `none` never plays. In content the members are
// named ("coin_found"); a field left out keeps its default, which is how
// `none` is given (the name lists start at value 0).
enum class SoundEffectType : int32_t {
    none = -1,
    button_click = 0,
    screen_show = 1,
    dialog_show = 2,
    dialog_reward = 3,
    final_bubbles = 4,
    error = 5,
    foam_destory = 6,
    single_bubble = 7,
    button_click_back = 8,
    lost_toy_found = 9,
    coin_found = 10,
    skin_button_click = 11,
    level_completed = 12,
    character_upgrade = 13,
    star_appear = 14,
};
PELLMOOR_ENUM_NAMES(SoundEffectType, "button_click", "screen_show", "dialog_show", "dialog_reward", "final_bubbles", "error",
                    "foam_destory", "single_bubble", "button_click_back", "lost_toy_found", "coin_found", "skin_button_click",
                    "level_completed", "character_upgrade", "star_appear")

// The member name ("coin_found", "none").
inline std::string SoundEffectTypeName(SoundEffectType type) {
    if (type == SoundEffectType::none) return "none";
    return PellmoorEnumInfo(static_cast<SoundEffectType*>(nullptr))->NameOf(static_cast<int>(type));
}

}  // namespace Pellmoor::Splashfin
