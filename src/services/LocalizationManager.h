#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Formatter.h"

namespace Pellmoor::Platform {
class GameObject;
class Text;
enum class SystemLanguage;
}

namespace Pellmoor::Splashfin {

class Localize;

// Every interface text of the game, in the current language, from the XML
// text resource "Strings":
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Localization>
//     <Section>
//       <TextKey name="level"><EN>Level</EN><DE>Level</DE>…</TextKey>
//
// The document element and its first child element (the section) are found
// by position, not by name. The language is chosen once at start-up (the
// loader's setting, the command line or the device's language) and the map
// of the current language is built once.
class LocalizationManager {
public:
    LocalizationManager() = delete;

    static constexpr const char* RESOURCE_NAME = "Strings";
    static constexpr const char* DEFAULT_LANGUAGE = "EN";
    static constexpr const char* DUPLICATE_SUFFIX = " has been found multiple times in the XML allowed only once!";

    // The nine language codes, in the order of the resource.
    static const std::vector<std::string>& Languages();
    static bool IsKnownLanguage(const std::string& code);

    // Makes `language` current and rebuilds the map when it differs from the
    // current code. Labels that already show text are not refreshed (call
    // OnLanguageChanged for that).
    static void SetLanguage(const std::string& language);
    static const std::string& GetLanguage();
    // The code for the device's system language; EN for every language the
    // game does not have (and for the simplified and traditional Chinese
    // values: only the generic Chinese value selects CH).
    static std::string GetDefaultLanguageName();
    static std::string LanguageForSystemLanguage(Platform::SystemLanguage language);

    // The text of `key` in the current language; the key itself when the key
    // is missing or its text is empty.
    static std::string GetText(const std::string& key);
    // The text of `key` used as a format with the given arguments. A broken
    // format (a translation with a stray brace) is shown as it stands.
    static std::string FormatText(const std::string& key, std::initializer_list<Platform::FormatArg> args);
    // key -> text of the current language, built first when it has not been
    // built for this language yet.
    static const std::map<std::string, std::string>& GetContent();

    static void Subscribe(Localize* listener);
    static void Unsubscribe(Localize* listener);
    // Refreshes every registered label that still exists.
    static void OnLanguageChanged();

    // When the label exists, shows the text of the key `text`.
    static void SetLabelText(Platform::Text* label, const std::string& text);
    // Every label of the object and its children (inactive ones too) that
    // shows some text gets the text of the key `text` (localize) or `text`
    // itself.
    static void SetObjectText(Platform::GameObject* object, const std::string& text, bool localize);

    // "mm:ss", or "hh:mm:ss" from one hour on, of the whole seconds.
    static std::string ConvertTimeToString(float timeInSeconds);

    // A language chosen on the command line (--lang XX): it wins over the
    // loader's setting and the device's language. An unknown code is refused
    // (logged, false); an empty code clears the choice.
    static bool SetLanguageOverride(const std::string& code);
    static const std::string& LanguageOverride();

    // Back to the start state: EN, no map, no listeners, no override (tests).
    static void Reset();

    // key -> text of `language` from the "Strings" XML text (problems logged).
    static void ReadContent(std::string_view xml, const std::string& language,
                            std::map<std::string, std::string>& content);

private:
    static void CreateContent();
};

}  // namespace Pellmoor::Splashfin
