// The game's own "Strings" resource against every text key the code and the
// content ask for. Keys are collected from the source tree (GetText("…"),
// FormatText("…"), SetLabelText(…, "…"), SetObjectText(…, "…")) and from the
// content (Localize keys, RandomLabel keys, rank text keys without their
// step digit, skin name keys), so the check follows the game as it grows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <cctype>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/text/XmlDocument.h"
#include "services/LocalizationManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = SPLASHFIN_ASSET_DIR;
// Takes the sources to be a sibling of the assets folder: /x/assets gives /x/src. The asset path
// must not end in a separator, or parent_path would only strip that and yield /x/assets/src.
const fs::path kSources = fs::path(SPLASHFIN_ASSET_DIR).parent_path() / "src";

// Keys the code builds at run time (so no literal names them whole).
const char* const kBuiltKeys[] = {
    "level",           "dm_place",        "skill_speed_lvl", "lvl_max",         "claim_offline_coins",
    "new_skin_percent", "game_url",       "upgrade_title_0", "upgrade_title_1", "upgrade_title_2",
    "upgrade_title_3", "upgrade_descr_0", "upgrade_descr_1", "upgrade_descr_2", "upgrade_descr_3",
};

// A file that cannot be opened gives an empty string rather than an error, which the parsers then
// have to turn down. Binary mode keeps the bytes as stored.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using Table = std::map<std::string, std::map<std::string, std::string>>;

// Fills key name -> language code -> text from the first section of the resource. Names met again
// go into duplicates, and their texts replace earlier ones of the same language. A key without
// child texts makes no entry.
Table ReadStrings(std::vector<std::string>& duplicates) {
    Table table;
    XmlDocument document;
    std::string error;
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(document.Parse(ReadAll(kAssets / "text" / "Strings.xml"), error)) << error;
    auto sections = document.Root().children();
    if (sections.empty()) return table;
    for (const XmlNode& key : sections.front().children("TextKey")) {
        std::string name = key.attribute("name");
        if (table.count(name)) duplicates.push_back(name);
        for (const XmlNode& text : key.children()) table[name][text.name()] = text.text();
    }
    return table;
}

// Walks a JSON tree and adds each text key it finds, with where as the place to name in a failure.
// emplace leaves an existing key alone, so the first place seen is kept.
void AddContentKeys(const nlohmann::json& node, const std::string& where, std::map<std::string, std::string>& keys) {
    if (node.is_array()) {
        for (const auto& item : node) AddContentKeys(item, where, keys);
        return;
    }
    // Strings, numbers and discarded documents end the recursion here.
    if (!node.is_object()) return;
    // Presence and kind are tested before each read, since indexing a const object by an absent
    // key is undefined and get throws on another kind. A node without a string type gets an empty
    // one and can still match the checks that do not look at type.
    std::string type = node.contains("type") && node["type"].is_string() ? node["type"].get<std::string>() : "";
    if (type == "Localize" && node.contains("key") && node["key"].is_string())
        keys.emplace(node["key"].get<std::string>(), where);
    if (type == "RandomLabel" && node.contains("keys") && node["keys"].is_array())
        for (const auto& k : node["keys"])
            if (k.is_string()) keys.emplace(k.get<std::string>(), where);
    // Looked up in any object, whatever its type. For example, rank_h3 is collected as rank_h.
    if (node.contains("textKey") && node["textKey"].is_string()) {
        // A rank's key ends in its step digit; the text is under the rest.
        std::string key = node["textKey"].get<std::string>();
        // pop_back on an empty string is undefined, hence the test.
        if (!key.empty()) key.pop_back();
        keys.emplace(key, where);
    }
    if (node.contains("localizationKey") && node["localizationKey"].is_string())
        keys.emplace(node["localizationKey"].get<std::string>(), where);
    // Descends into every value, including those read above. Plain strings return at once, so
    // nothing is collected twice.
    for (const auto& [name, value] : node.items()) AddContentKeys(value, where, keys);
}

// The string literal at `at` (after spaces), or empty.
std::string LiteralAt(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    // A variable or a parameter declaration at this place yields an empty string, the same as an
    // empty literal. The caller drops both.
    if (at >= text.size() || text[at] != '"') return {};
    size_t end = text.find('"', at + 1);
    return end == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1);
}

// Keys named by literals in calls: GetText("k"), FormatText("k", …),
// SetLabelText(label, "k"), SetObjectText(object, "k", …).
std::vector<std::string> LiteralKeysIn(const std::string& text) {
    // Searches raw text, not parsed C++, so calls inside comments count too. Results are grouped
    // by function name rather than by position in the file.
    std::vector<std::string> keys;
    for (const char* name : {"GetText(", "FormatText(", "SetLabelText(", "SetObjectText("}) {
        // The functions that start with S take the key as their second argument, the others as
        // their first. A name added to the list has to follow that rule.
        bool second = name[0] == 'S';
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            size_t open = at + std::strlen(name);
            if (second) {
                // The first argument ends at the first comma outside
                // brackets: "_label.get(), ".
                int depth = 0;
                size_t comma = open;
                // In SetLabelText(_label.get(), "c") the inner brackets take depth to 1 and back
                // to 0, so the scan stops at the comma after them. In SetLabelText(label) the
                // closing bracket arrives at depth 0 and ends the scan. A semicolon ends it at any
                // depth, so it cannot run on into the next statement.
                for (; comma < text.size(); ++comma) {
                    char c = text[comma];
                    if (c == '(') ++depth;
                    else if (c == ')' && depth-- == 0) break;
                    else if ((c == ',' && depth == 0) || c == ';') break;
                }
                // The call has no second argument, so there is no key to read. The loop moves on
                // to the next match.
                if (comma >= text.size() || text[comma] != ',') continue;
                open = comma + 1;
            }
            std::string key = LiteralAt(text, open);
            if (!key.empty()) keys.push_back(key);
        }
    }
    return keys;
}

// key -> where it was first seen.
std::map<std::string, std::string> UsedKeys() {
    std::map<std::string, std::string> keys;
    // Added first, so a key that also appears as a literal is still reported as built by the code.
    for (const char* key : kBuiltKeys) keys.emplace(key, "built by the code");

    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = ReadAll(entry.path());
        for (const std::string& key : LiteralKeysIn(text)) keys.emplace(key, entry.path().string());
    }
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The arguments ask for no callback, no exceptions and tolerance of comments. A bad file
        // therefore comes back as discarded, is reported below, and the walk goes on with the
        // other files.
        nlohmann::json doc = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false, true);
        EXPECT_FALSE(doc.is_discarded()) << entry.path() << " is not readable JSON";
        AddContentKeys(doc, entry.path().string(), keys);
    }
    return keys;
}

// Collects the placeholder numbers and ignores any format after them: "{0} of {1:00}" gives 0 and
// 1. A multiset lets a translation reorder placeholders but not drop or repeat one.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Static, so the expression is compiled once and not for each text.
    static const std::regex placeholder(R"(\{(\d+)[^}]*\})");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(StringsContentTest, EveryKeyInUseHasATextInEveryLanguage) {
    std::vector<std::string> duplicates;
    Table table = ReadStrings(duplicates);
    // Stops here when nothing was read, instead of reporting every key in use.
    ASSERT_FALSE(table.empty());
    for (const auto& [key, where] : UsedKeys()) {
        auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << "text key \"" << key << "\" (used in " << where << ") is missing from Strings.xml";
            continue;
        }
        for (const std::string& code : LocalizationManager::Languages()) {
            auto text = it->second.find(code);
            // An entry with empty text counts as no text.
            EXPECT_TRUE(text != it->second.end() && !text->second.empty())
                << "text key \"" << key << "\" (used in " << where << ") has no " << code << " text";
        }
    }
}

// Runs the two collectors on samples with known answers, so that a collector that finds nothing
// cannot make the check above pass unnoticed.
TEST(StringsContentTest, TheCollectorFindsKeysInCodeAndContent) {
    // The last two calls must add nothing: one passes a variable, the other has no second
    // argument.
    auto code = LiteralKeysIn(R"(label->text = LocalizationManager::GetText("a");
        x = LocalizationManager::FormatText( "b", {1});
        LocalizationManager::SetLabelText(_label.get(), "c");
        LocalizationManager::SetObjectText(gameObject(), "d", true);
        LocalizationManager::GetText(key);  // not a literal
        LocalizationManager::SetLabelText(label);)");
    EXPECT_EQ(std::set<std::string>(code.begin(), code.end()), (std::set<std::string>{"a", "b", "c", "d"}));

    std::map<std::string, std::string> content;
    // The key of the Other component must be skipped, because a plain "key" is read only from
    // Localize.
    AddContentKeys(nlohmann::json::parse(R"({ "objects": [ { "name": "Title", "components": [
            { "type": "Localize", "key": "e" }, { "type": "Other", "key": "not_a_text" },
            { "type": "RandomLabel", "keys": ["f", "g"] } ] } ],
        "ranks": [ { "textKey": "rank_h3" } ], "skins": [ { "localizationKey": "i" } ] })"),
                   "sample", content);
    std::set<std::string> found;
    for (const auto& [key, where] : content) found.insert(key);
    EXPECT_EQ(found, (std::set<std::string>{"e", "f", "g", "rank_h", "i"}));
}

// Checks the whole table, including keys that nothing uses.
TEST(StringsContentTest, TheResourceIsWellFormed) {
    std::vector<std::string> duplicates;
    Table table = ReadStrings(duplicates);
    EXPECT_TRUE(duplicates.empty()) << "duplicated key " << (duplicates.empty() ? "" : duplicates.front());
    for (const auto& [key, texts] : table) {
        auto english = texts.find("EN");
        // Fatal because the English text is dereferenced below as the reference for placeholders.
        ASSERT_NE(english, texts.end()) << key;
        for (const std::string& code : LocalizationManager::Languages()) {
            auto text = texts.find(code);
            if (text == texts.end() || text->second.empty()) {
                ADD_FAILURE() << key << " has no " << code << " text";
                continue;
            }
            EXPECT_EQ(Placeholders(text->second), Placeholders(english->second))
                << key << " in " << code << ": \"" << text->second << "\" vs \"" << english->second << "\"";
        }
        // The reverse direction: a mistyped language code would otherwise go unnoticed as an extra
        // entry.
        for (const auto& [code, text] : texts)
            EXPECT_TRUE(LocalizationManager::IsKnownLanguage(code)) << key << " has a text in unknown language " << code;
    }
    // Needed before the loop, since operator[] would insert an empty entry and the loop would then
    // pass without checking anything.
    ASSERT_TRUE(table.count("game_url"));
    for (const auto& [code, url] : table["game_url"]) EXPECT_EQ(url.rfind("https://", 0), 0u) << code;
}

}  // namespace
