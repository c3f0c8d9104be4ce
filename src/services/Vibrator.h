#pragma once
#include <cstdint>

#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

// Short haptic pulses for game events, one length per kind of event, and the
// player's vibration switch (stored under "vibro": 1 on, 0 off, on by
// default). The pulse is the device's (game-controller rumble where there is
// a controller).
class Vibrator {
public:
    Vibrator() = delete;

    enum class VibrationType : int32_t {
        PowerupFound = 0,
        LostToyFound = 1,
        LastLostToyFound = 2,
        FoamBlockDestroyed = 3,
        FinishLineBounce = 4,
        FinishLineLastEffect = 5,
        UnitUpgrade = 6,
        EnemyKill = 7,
        TakeX2 = 8,
    };

    static constexpr int TAKE_POWERUP_MILLIS = 40;
    static constexpr int TAKE_TOY_MILLIS = 25;
    static constexpr int TAKE_LAST_TOY_MILLIS = 50;
    static constexpr int DESTROY_FOAM_MILLIS = 0;
    static constexpr int FINISH_LINE_BOUNCE_MILLIS = 25;
    static constexpr int FINISH_LINE_LAST_EFFECT_MILLIS = 50;
    static constexpr int UNIT_UPGRADE_MILLIS = 50;
    static constexpr int ENEMY_KILL_MILLIS = 50;
    static constexpr int TAKE_MATH_X2_MILLIS = 50;

    static constexpr const char* VIBRO_KEY = TextKeys::VIBRO;

    // Once per run: reads the stored switch. Later calls do nothing.
    static void Init();
    // A pulse of the event's length, when vibration is on and the length is
    // above 0. A kind outside the table does nothing.
    static void Vibrate(VibrationType vibrationType);
    // Asks the device for a pulse of `millis` milliseconds.
    static void VibrateByMillis(int millis);
    // Sets the switch and stores it (flushing the store).
    static void Enable(bool value);
    // The switch, read from the store first when it has not been read yet.
    static bool IsEnabled();
    // Writes "vibro" = 1 or 0 and flushes the store.
    static void SaveState();

    // The pulse length of a kind; 0 for kinds outside the table.
    static int MillisFor(VibrationType vibrationType);
    // Pulses asked of the device since start (tests read it).
    static int64_t PulseCount();
    // Forgets the loaded switch so the next use reads the store again (tests,
    // a wiped profile).
    static void Reset();
};

}  // namespace Pellmoor::Splashfin
