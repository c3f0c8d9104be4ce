/*
 * Turns game events into device pulses of a set length, if the player's switch allows it. The
 * switch lives in file-level state that Vibrate and IsEnabled load through Init on first use,
 * while Enable overwrites and stores it at once.
 */
#include "services/Vibrator.h"

#include "platform/device/Device.h"
#include "platform/storage/KeyValueStore.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// The pulse lengths in the order of VibrationType.
constexpr int kTimers[] = {
    Vibrator::TAKE_POWERUP_MILLIS,       Vibrator::TAKE_TOY_MILLIS,
    Vibrator::TAKE_LAST_TOY_MILLIS,      Vibrator::DESTROY_FOAM_MILLIS,
    Vibrator::FINISH_LINE_BOUNCE_MILLIS, Vibrator::FINISH_LINE_LAST_EFFECT_MILLIS,
    Vibrator::UNIT_UPGRADE_MILLIS,       Vibrator::ENEMY_KILL_MILLIS,
    Vibrator::TAKE_MATH_X2_MILLIS,
};
// Taken from the table itself, so a kind added to the enum without a length here falls outside and
// gets 0.
constexpr int kTimerCount = static_cast<int>(sizeof(kTimers) / sizeof(kTimers[0]));

bool g_enabled = true;
bool g_inited = false;
int64_t g_pulses = 0;
}  // namespace

void Vibrator::Init() {
    if (g_inited) return;
    g_inited = true;
    g_enabled = KeyValueStore::Current().GetInt(VIBRO_KEY, 1) == 1;
}

int Vibrator::MillisFor(VibrationType vibrationType) {
    int index = static_cast<int>(vibrationType);
    return index >= 0 && index < kTimerCount ? kTimers[index] : 0;
}

void Vibrator::Vibrate(VibrationType vibrationType) {
    Init();
    int millis = MillisFor(vibrationType);
    // A length of 0 silences a kind: FoamBlockDestroyed is index 3, whose entry is 0, so no pulse
    // is asked for.
    if (g_enabled && millis > 0) VibrateByMillis(millis);
}

void Vibrator::VibrateByMillis(int millis) {
    // Counts requests, including direct calls, which do not consult the switch.
    ++g_pulses;
    Device::Vibrate(millis);
}

void Vibrator::Enable(bool value) {
    // Marks the switch as loaded, so a later Init() keeps this value instead of reading the store.
    g_inited = true;
    g_enabled = value;
    SaveState();
}

bool Vibrator::IsEnabled() {
    Init();
    return g_enabled;
}

void Vibrator::SaveState() {
    KeyValueStore& store = KeyValueStore::Current();
    // Writes the value in memory without loading the stored one first.
    store.SetInt(VIBRO_KEY, g_enabled ? 1 : 0);
    store.Save();
}

int64_t Vibrator::PulseCount() { return g_pulses; }

void Vibrator::Reset() {
    // The pulse count is left as it is.
    g_enabled = true;
    g_inited = false;
}

}  // namespace Pellmoor::Splashfin
