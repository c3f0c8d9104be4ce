/*
 * Serves interface texts from one map that holds a single language at a time, kept together with
 * the current code, the override and the registered labels in one shared state. Changing the
 * language, or asking for a text before the map fits the current code, loads and parses the XML
 * resource and refills the map. Lookups then read only the map and fall back to the key. Labels
 * are told of a change in a separate step, after the new language has been set.
 */
#include "services/LocalizationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/text/TextResources.h"
#include "platform/text/XmlDocument.h"
#include "platform/ui/Text.h"
#include "services/Localize.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

struct State {
    std::vector<Ref<Localize>> listeners;
    std::map<std::string, std::string> content;
    // Differs from `builtFor` at first, because that starts empty; this is what makes the first
    // GetContent call build the map.
    std::string language = LocalizationManager::DEFAULT_LANGUAGE;
    // The language the map was last built for; empty before the first build.
    // A language without entries keeps an empty map but is not rebuilt.
    std::string builtFor;
    std::string languageOverride;
};

State& S() {
    // Created on first use, so a call made while other static objects are being constructed still
    // finds a ready state.
    static State s;
    return s;
}

// The element name without a namespace prefix.
std::string LocalName(const XmlNode& node) {
    std::string name = node.name();
    size_t colon = name.find(':');
    // For "a:EN" the colon is at index 1, so substr(2) gives "EN".
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

const std::vector<std::string>& LocalizationManager::Languages() {
    static const std::vector<std::string> codes{"EN", "CH", "DE", "FR", "IT", "JP", "KR", "RU", "SP"};
    return codes;
}

// The match is exact and case-sensitive: "DE" is known, "de" is not.
bool LocalizationManager::IsKnownLanguage(const std::string& code) {
    const auto& codes = Languages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void LocalizationManager::SetLanguage(const std::string& language) {
    Log::Info("SetLanguage: " + language);
    // Comparing the code alone is not enough: at start EN is already current but no map exists, so
    // SetLanguage("EN") must still build one.
    if (language == S().language && S().builtFor == language) return;
    S().language = language;
    CreateContent();
}

const std::string& LocalizationManager::GetLanguage() { return S().language; }

std::string LocalizationManager::LanguageForSystemLanguage(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese: return "CH";
        case SystemLanguage::German: return "DE";
        case SystemLanguage::French: return "FR";
        case SystemLanguage::Italian: return "IT";
        case SystemLanguage::Japanese: return "JP";
        case SystemLanguage::Korean: return "KR";
        case SystemLanguage::Russian: return "RU";
        case SystemLanguage::Spanish: return "SP";
        default: return DEFAULT_LANGUAGE;
    }
}

std::string LocalizationManager::GetDefaultLanguageName() {
    SystemLanguage language = Device::systemLanguage();
    Log::Info("System language = " + Device::SystemLanguageName(language));
    return LanguageForSystemLanguage(language);
}

std::string LocalizationManager::GetText(const std::string& key) {
    const auto& content = GetContent();
    auto it = content.find(key);
    if (it == content.end() || it->second.empty()) return key;
    return it->second;
}

std::string LocalizationManager::FormatText(const std::string& key, std::initializer_list<FormatArg> args) {
    // The array behind `args` lives until the caller's full expression ends, so the span may point
    // into it for this call but must not be kept.
    return Formatter::FormatArgs(GetText(key), std::span<const FormatArg>(args.begin(), args.size()));
}

// The reference leads into the shared state: a later language change empties and refills the same
// map, so iterators into it must not be held across one.
const std::map<std::string, std::string>& LocalizationManager::GetContent() {
    if (S().builtFor != S().language) CreateContent();
    return S().content;
}

void LocalizationManager::CreateContent() {
    State& s = S();
    s.content.clear();
    // Marked as built before loading, so a missing or unreadable resource is tried and logged once
    // per language instead of on every GetText call.
    s.builtFor = s.language;

    std::optional<std::string> text = TextResources::Load(RESOURCE_NAME);
    if (!text) {
        Log::Error(std::string("LocalizationManager: the text resource \"") + RESOURCE_NAME +
                   "\" is missing; every text shows its key");
        return;
    }
    ReadContent(*text, s.language, s.content);
}

void LocalizationManager::ReadContent(std::string_view xml, const std::string& language,
                                      std::map<std::string, std::string>& content) {
    // Emptied before parsing, so each early return below leaves an empty map and not the texts of
    // an earlier call.
    content.clear();
    XmlDocument document;
    std::string error;
    if (!document.Parse(xml, error)) {
        Log::Error(std::string("LocalizationManager: the text resource \"") + RESOURCE_NAME +
                   "\" is not readable XML (" + error + "); every text shows its key");
        return;
    }
    std::vector<XmlNode> sections = document.Root().children();
    if (sections.empty()) {
        Log::Error(std::string("LocalizationManager: the text resource \"") + RESOURCE_NAME +
                   "\" has no section under its document element; every text shows its key");
        return;
    }
    // Counts TextKey elements whether or not they have this language, so the last check can tell a
    // resource without keys from one that lacks the language.
    size_t keys = 0;
    for (const XmlNode& textKey : sections.front().children()) {
        if (LocalName(textKey) != "TextKey") continue;
        ++keys;
        std::string key = textKey.attribute("name");
        for (const XmlNode& translation : textKey.children()) {
            if (LocalName(translation) != language) continue;
            auto it = content.find(key);
            if (it != content.end()) {
                // A name that occurs twice replaces its text with a visible warning: two "level"
                // entries show "level" followed by the suffix. A third one writes the same string
                // again, because it is built from the key and not from the stored text.
                it->second = key + DUPLICATE_SUFFIX;
            } else {
                std::string value = translation.text();
                // An empty translation is stored as its key, so it still counts as an entry, and a
                // second entry of that name is still noticed as a duplicate.
                content.emplace(key, value.empty() ? key : std::move(value));
            }
            // Only the first element of the language within one TextKey is read. Without this
            // break, a second EN element in the same TextKey would be reported as a duplicate key.
            break;
        }
    }
    // A language the file does not carry at all would show every key in
    // silence; say so once, when the texts are built.
    if (keys > 0 && content.empty())
        Log::Error(std::string("LocalizationManager: the text resource \"") + RESOURCE_NAME + "\" has no texts in " +
                   language + "; every text shows its key");
}

void LocalizationManager::Subscribe(Localize* listener) {
    if (!listener) return;
    auto& listeners = S().listeners;
    // References to labels that no longer exist are dropped here, so the list does not keep
    // growing as scenes come and go.
    std::erase_if(listeners, [](const Ref<Localize>& r) { return !r; });
    for (const auto& r : listeners)
        if (r.get() == listener) return;
    listeners.emplace_back(listener);
}

void LocalizationManager::Unsubscribe(Localize* listener) {
    std::erase_if(S().listeners, [listener](const Ref<Localize>& r) { return !r || r.get() == listener; });
}

void LocalizationManager::OnLanguageChanged() {
    // A snapshot: a refresh may (un)subscribe labels.
    std::vector<Ref<Localize>> listeners = S().listeners;
    // Each reference is tested at its turn, because the refresh of an earlier label may have
    // destroyed a later one.
    for (const auto& listener : listeners)
        if (listener) listener->OnLanguageChanged();
}

void LocalizationManager::SetLabelText(Text* label, const std::string& text) {
    if (label) label->text = GetText(text);
}

void LocalizationManager::SetObjectText(GameObject* object, const std::string& text, bool localize) {
    if (!object) return;
    for (Text* label : object->GetComponentsInChildren<Text>(true)) {
        // A label that is blank now stays blank, so labels left empty on purpose are not filled
        // with this text.
        if (label->text.empty()) continue;
        label->text = localize ? GetText(text) : text;
    }
}

std::string LocalizationManager::ConvertTimeToString(float timeInSeconds) {
    int64_t s = 0;
    // NaN, infinities, zero and negative times leave `s` at 0 and give "00:00". The upper bound
    // keeps the cast within the range of int64_t, outside which it would be undefined.
    if (std::isfinite(timeInSeconds) && timeInSeconds > 0)
        s = static_cast<int64_t>(std::min(std::floor(static_cast<double>(timeInSeconds)), 9.0e15));
    // 3725.9 is floored to 3725: 1 hour, 125 / 60 = 2 minutes and 5 seconds, shown as "01:02:05".
    // 59.9 gives "00:59".
    int64_t hours = s / 3600;
    int64_t minutes = s % 3600 / 60;
    int64_t seconds = s % 60;
    std::string result = Formatter::Format("{0:D2}:{1:D2}", minutes, seconds);
    if (s >= 3600) result = Formatter::Format("{0:D2}:", hours) + result;
    return result;
}

// Only stores the choice; the current language and its map stay as they are until
// LocalizationLoader::LoadLanguage reads the override, so it has to be set before that runs.
bool LocalizationManager::SetLanguageOverride(const std::string& code) {
    if (code.empty()) {
        S().languageOverride.clear();
        return true;
    }
    if (!IsKnownLanguage(code)) {
        Log::Error("LocalizationManager: unknown language \"" + code +
                   "\"; the languages are EN, CH, DE, FR, IT, JP, KR, RU and SP; the device language is used");
        return false;
    }
    S().languageOverride = code;
    return true;
}

const std::string& LocalizationManager::LanguageOverride() { return S().languageOverride; }

// Assigns over the one state object, which also empties `builtFor`, so the next lookup loads the
// resource again.
void LocalizationManager::Reset() { S() = State{}; }

}  // namespace Pellmoor::Splashfin
