#pragma once

namespace Pellmoor::Splashfin {

// The fixed strings the game shares: the keys of the key-value store, the
// text keys the code asks for by name, and the animator triggers of the
// screens.
class TextKeys {
public:
    TextKeys() = delete;

    // --- Stored keys ---------------------------------------------------
    static constexpr const char* CURRENT_LEVEL = "current_lvl";
    static constexpr const char* CURRENT_WIN = "current_win";
    static constexpr const char* CURRENT_ATTEMPT = "current_attempt";
    static constexpr const char* COINS = "coins";
    static constexpr const char* SOFT_SPENT_COUNT = "soft_spent_count";
    static constexpr const char* SOFT_GAINED_COUNT = "soft_gained_count";
    static constexpr const char* EXP = "exp";
    static constexpr const char* PLACE = "place";
    static constexpr const char* UNIT_LEVEL = "unit_lvl";
    static constexpr const char* CURRENT_SKIN = "current_skin";
    static constexpr const char* TORSO_MATERIAL = "torso_material";
    static constexpr const char* TUBE_MATERIAL = "tube_material";
    static constexpr const char* RATED_APP = "rated_app";
    static constexpr const char* TUTORIAL = "tutorial";
    static constexpr const char* TOTAL_ADS_VIEWED = "total_ads_viewed";
    static constexpr const char* PLAYER_NAME = "player_name";
    static constexpr const char* TOTAL_ORBS = "total_orbs";
    static constexpr const char* OWNED_SKINS = "owned_skins";
    static constexpr const char* OWNED_COLORS = "owned_colors";
    // "skin_{0}_ads" with the skin id.
    static constexpr const char* SKIN_ADS_FORMAT = "skin_{0}_ads";
    // "upgrades_lvl_" followed by the upgrade's number.
    static constexpr const char* UPGRADES_LEVEL_PREFIX = "upgrades_lvl_";
    // Task slots: "{0}_{1}" of ACTIVE_TASK and the slot, then "_id", "_p", "_r".
    static constexpr const char* ACTIVE_TASK = "active_task";
    static constexpr const char* TASKS_REFRESH_TIME = "tasks_refresh_time";
    static constexpr const char* GAME_START_TIME = "game_start_time";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* VIBRO = "vibro";
    static constexpr const char* TARGET_FPS = "target_fps";
    static constexpr const char* LANGUAGE = "language";
    static constexpr const char* ANALYTICS_CURRENT_LEVEL = "a_current_level";
    static constexpr const char* ANALYTICS_COUNT = "a_count";
    static constexpr const char* ANALYTICS_NAME = "a_name";
    static constexpr const char* ANALYTICS_TIME = "a_time";
    static constexpr const char* ANALYTICS_PROGRESS = "a_progress";
    // Desktop settings: the master volume in percent (0..100; the sound
    // switch still mutes), the window's last position and size in screen
    // coordinates, and whether it was fullscreen (1) or not (0).
    static constexpr const char* SOUND_VOLUME = "sound_volume";
    static constexpr const char* WINDOW_X = "window_x";
    static constexpr const char* WINDOW_Y = "window_y";
    static constexpr const char* WINDOW_WIDTH = "window_width";
    static constexpr const char* WINDOW_HEIGHT = "window_height";
    static constexpr const char* WINDOW_FULLSCREEN = "window_fullscreen";
    // Colour-blind aid: 1 marks the player's own toys with a ring and dresses
    // the match in the colour-blind palette; 0 (default) or anything else is off.
    static constexpr const char* COLOUR_BLIND = "colour_blind";

    // --- Text keys -----------------------------------------------------
    static constexpr const char* LEVEL = "level";
    static constexpr const char* DM_PLACE = "dm_place";

    // --- Animator triggers of the screens -------------------------------
    static constexpr const char* APPEAR = "Appear";
    static constexpr const char* DISAPPEAR = "Disappear";
    static constexpr const char* BOUNCE_FAST = "Bounce_Fast";
};

}  // namespace Pellmoor::Splashfin
