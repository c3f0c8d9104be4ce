/*
 * Answers questions about the system language and UTC time, starts vibration pulses and keeps the
 * vertical-sync setting. The functions share one DeviceState, whose language, clock and vibration
 * entries are replacements checked before SDL, the system clock or the gamepad is used. Locale
 * text is lowercased, split into language and qualifier, and matched against a table, with Chinese
 * handled apart because its qualifier decides the result.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

namespace {

// An empty optional or an empty std::function means that no replacement is set and the real device
// answers.
struct DeviceState {
    std::optional<SystemLanguage> languageOverride;
    Device::Clock clock;
    Device::VibrationHandler vibration;
    int vsyncCount = 1;
};

DeviceState& S() {
    static DeviceState s;
    return s;
}

struct LanguageEntry {
    const char* iso;
    SystemLanguage language;
};

// Several codes may share a language: "nb", "nn" and "no" are all Norwegian, and the older codes
// "iw" and "in" stand beside "he" and "id". "zh" is absent because ChineseForm handles it.
constexpr std::array kLanguages{
    LanguageEntry{"en", SystemLanguage::English},    LanguageEntry{"de", SystemLanguage::German},
    LanguageEntry{"fr", SystemLanguage::French},     LanguageEntry{"it", SystemLanguage::Italian},
    LanguageEntry{"ja", SystemLanguage::Japanese},   LanguageEntry{"ko", SystemLanguage::Korean},
    LanguageEntry{"ru", SystemLanguage::Russian},    LanguageEntry{"es", SystemLanguage::Spanish},
    LanguageEntry{"pt", SystemLanguage::Portuguese}, LanguageEntry{"nl", SystemLanguage::Dutch},
    LanguageEntry{"pl", SystemLanguage::Polish},     LanguageEntry{"tr", SystemLanguage::Turkish},
    LanguageEntry{"uk", SystemLanguage::Ukrainian},  LanguageEntry{"cs", SystemLanguage::Czech},
    LanguageEntry{"sv", SystemLanguage::Swedish},    LanguageEntry{"da", SystemLanguage::Danish},
    LanguageEntry{"nb", SystemLanguage::Norwegian},  LanguageEntry{"nn", SystemLanguage::Norwegian},
    LanguageEntry{"no", SystemLanguage::Norwegian},  LanguageEntry{"fi", SystemLanguage::Finnish},
    LanguageEntry{"el", SystemLanguage::Greek},      LanguageEntry{"hu", SystemLanguage::Hungarian},
    LanguageEntry{"ro", SystemLanguage::Romanian},   LanguageEntry{"ar", SystemLanguage::Arabic},
    LanguageEntry{"he", SystemLanguage::Hebrew},     LanguageEntry{"iw", SystemLanguage::Hebrew},
    LanguageEntry{"hi", SystemLanguage::Hindi},      LanguageEntry{"th", SystemLanguage::Thai},
    LanguageEntry{"vi", SystemLanguage::Vietnamese}, LanguageEntry{"id", SystemLanguage::Indonesian},
    LanguageEntry{"in", SystemLanguage::Indonesian},
};

// Indexed by the numeric value of SystemLanguage, so the order must match the enum: index 3 is
// "ChineseSimplified".
constexpr const char* kNames[] = {
    "Unknown",   "English",   "Chinese",   "ChineseSimplified", "ChineseTraditional", "German",
    "French",    "Italian",   "Japanese",  "Korean",            "Russian",            "Spanish",
    "Portuguese", "Dutch",    "Polish",    "Turkish",           "Ukrainian",          "Czech",
    "Swedish",   "Danish",    "Norwegian", "Finnish",           "Greek",              "Hungarian",
    "Romanian",  "Arabic",    "Hebrew",    "Hindi",             "Thai",               "Vietnamese",
    "Indonesian",
};
// Checks the count, not the order. A language added after Indonesian needs its name above and a
// new last enumerator here.
static_assert(std::size(kNames) == static_cast<size_t>(SystemLanguage::Indonesian) + 1);

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes outside ASCII can give where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects a lowercased qualifier. One it does not recognise gives generic Chinese, just as an
// empty one does.
SystemLanguage ChineseForm(const std::string& qualifier) {
    // Scripts first ("hans"/"hant"), then regions.
    if (qualifier.empty()) return SystemLanguage::Chinese;
    if (qualifier == "hans" || qualifier == "cn" || qualifier == "sg" || qualifier == "my")
        return SystemLanguage::ChineseSimplified;
    if (qualifier == "hant" || qualifier == "tw" || qualifier == "hk" || qualifier == "mo")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

bool DefaultVibration(int milliseconds) {
    if (Input::gamepadCount() <= 0) return false;
    return Input::Rumble(0.4f, 0.7f, milliseconds);
}

}  // namespace

SystemLanguage Device::LanguageFromLocale(std::string_view language, std::string_view country) {
    std::string lang = Lower(language);
    std::string qualifier;
    size_t cut = lang.find_first_of("-_.@");
    if (cut != std::string::npos) {
        // "zh_CN.UTF-8", "zh-Hant-TW": keep the first part after the language
        // that is not an encoding or a modifier.
        std::string rest = lang.substr(cut);
        lang.resize(cut);
        // A suffix that starts with '.' or '@', as in "de.UTF-8", names an encoding or modifier,
        // so the qualifier stays empty.
        if (!rest.empty() && (rest[0] == '-' || rest[0] == '_')) {
            size_t end = rest.find_first_of("-_.@", 1);
            // For "zh-Hant-TW" rest is "-hant-tw" and end is 5, so 4 characters from index 1 give
            // "hant". The npos case takes the whole remainder.
            qualifier = rest.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        }
    }
    // A qualifier inside the language text wins over the separate country: "zh-Hans" with "TW" is
    // simplified Chinese.
    if (qualifier.empty()) qualifier = Lower(country);
    if (lang == "zh") return ChineseForm(qualifier);
    for (const LanguageEntry& entry : kLanguages)
        if (lang == entry.iso) return entry.language;
    return SystemLanguage::Unknown;
}

std::string Device::SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge index, so the single upper-bound test covers both ends.
    auto index = static_cast<size_t>(language);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

SystemLanguage Device::systemLanguage() {
    if (S().languageOverride) return *S().languageOverride;
    SystemLanguage result = SystemLanguage::Unknown;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null, so an empty list is caught
        // here. The array is one allocation, released by the single SDL_free after the strings
        // have been read.
        if (locales[0].language)
            result = LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
        SDL_free(locales);
    }
    return result;
}

void Device::SetSystemLanguage(std::optional<SystemLanguage> language) { S().languageOverride = language; }

std::chrono::system_clock::time_point Device::UtcNow() {
    if (S().clock) return S().clock();
    return std::chrono::system_clock::now();
}

int64_t Device::UtcNowUnixMilliseconds() {
    // Goes through UtcNow, so a replacement clock applies here too. The cast truncates towards
    // zero, dropping any fraction of a millisecond.
    return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
}

void Device::SetUtcClock(Clock clock) { S().clock = std::move(clock); }

bool Device::Vibrate(int milliseconds) {
    // Tested before the handler is chosen, so a replacement handler never receives a length of 0
    // or less.
    if (milliseconds <= 0) return false;
    if (S().vibration) return S().vibration(milliseconds);
    return DefaultVibration(milliseconds);
}

void Device::SetVibrationHandler(VibrationHandler handler) { S().vibration = std::move(handler); }

int Device::vSyncCount() { return S().vsyncCount; }

void Device::SetVSyncCount(int count) {
    // A count of 7 is stored as 4 and -1 as 0. The window is told just on or off, so counts 1 to 4
    // act alike there.
    S().vsyncCount = std::clamp(count, 0, 4);
    if (Window* window = Window::Get()) window->SetVSync(S().vsyncCount > 0);
}

void Device::Reset() {
    S().languageOverride.reset();
    // Assigning nullptr empties the std::function, which makes the test in UtcNow fail and brings
    // back the system clock.
    S().clock = nullptr;
    S().vibration = nullptr;
    S().vsyncCount = 1;
}

}  // namespace Pellmoor::Platform
