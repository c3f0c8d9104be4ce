#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// The languages the device can report. Chinese comes in three values: the
// generic one (the locale names no region or script) and the simplified and
// traditional forms.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    German,
    French,
    Italian,
    Japanese,
    Korean,
    Russian,
    Spanish,
    Portuguese,
    Dutch,
    Polish,
    Turkish,
    Ukrainian,
    Czech,
    Swedish,
    Danish,
    Norwegian,
    Finnish,
    Greek,
    Hungarian,
    Romanian,
    Arabic,
    Hebrew,
    Hindi,
    Thai,
    Vietnamese,
    Indonesian,
};

// Small services of the device the game runs on: the system language, the
// UTC clock, vibration pulses and the vertical-sync setting. Each one can be
// replaced for tests (and headless runs) through its Set… function; passing
// an empty value restores the real device.
class Device {
public:
    Device() = delete;

    // --- System language -------------------------------------------------
    // The first preferred locale of the user (SDL_GetPreferredLocales), or the
    // override when one is set. Unknown when the device names none.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);
    // A locale as the system names it: an ISO 639 language ("zh", "pt") with
    // an optional script or region suffix ("zh_CN", "zh-Hant", "de-AT"), and
    // an optional separate country ("CN"). Case does not matter.
    static SystemLanguage LanguageFromLocale(std::string_view language, std::string_view country = {});
    // "English", "ChineseSimplified", …
    static std::string SystemLanguageName(SystemLanguage language);

    // --- UTC clock -------------------------------------------------------
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point UtcNow();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t UtcNowUnixMilliseconds();
    static void SetUtcClock(Clock clock);

    // --- Vibration -------------------------------------------------------
    // A pulse of `milliseconds`: game-controller rumble when a controller is
    // connected, otherwise nothing. Returns whether a pulse was started.
    // Lengths of 0 or less do nothing.
    static bool Vibrate(int milliseconds);
    using VibrationHandler = std::function<bool(int milliseconds)>;
    static void SetVibrationHandler(VibrationHandler handler);

    // --- Vertical sync ---------------------------------------------------
    // 0: off; 1 or more: wait for the vertical blank. Applied to the window
    // when there is one (the window opens with vertical sync on); headless
    // runs only keep the value.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // Back to the real device everywhere (tests).
    static void Reset();
};

}  // namespace Pellmoor::Platform
