/*
 * Runs the built program with --list-types and checks the catalogue it prints. One test gathers
 * the type names found in the JSON documents under the asset directory and requires a catalogue
 * entry for each of them. The other looks for exact pieces of the printed text. Both take the
 * output and the exit status from RunListTypes and check the status before they look at the text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string RunListTypes(int& status) {
    std::string out;
    // The option is joined to the macro by string literal concatenation, so SPLASHFIN_PROGRAM has
    // to expand to a literal. Only standard output is captured; stderr is dropped.
    FILE* pipe = popen(SPLASHFIN_PROGRAM " --list-types 2>/dev/null", "r");
    // status keeps the caller's value here. Both callers start it at -1, so a pipe that can't be
    // opened fails their status check.
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // This is the wait status, which is 0 only when the command ended normally with exit code 0.
    status = pclose(pipe);
    return out;
}

// The types a content document names: its components' and, for a settings
// asset, its own. `where` collects one file per name for the message.
void CollectObjectTypes(const json& object, const std::string& file, std::map<std::string, std::string>& where) {
    // The map's emplace keeps the first file seen for a name, so later documents that use the same
    // type don't replace it.
    if (!object.is_object()) return;
    if (auto c = object.find("components"); c != object.end() && c->is_array())
        for (const json& component : *c)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                where.emplace(component["type"].get<std::string>(), file);
    if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
        for (const json& child : *ch) CollectObjectTypes(child, file, where);
}

std::map<std::string, std::string> TypesNamedByContent() {
    std::map<std::string, std::string> where;
    const std::filesystem::path root = SPLASHFIN_ASSET_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The last two arguments turn exceptions off and allow comments in the JSON. Text that
        // doesn't parse gives a discarded value, which is not an object, so the check below skips
        // that file.
        const json doc = json::parse(text.str(), nullptr, false, true);
        const std::string file = std::filesystem::relative(entry.path(), root).string();
        if (!doc.is_object()) continue;
        // "settings/x.json" gives "settings". A file directly in the root has no slash, so its
        // whole name is taken and matches neither folder.
        const std::string folder = file.substr(0, file.find('/'));
        if (folder == "settings" && doc.contains("type") && doc["type"].is_string())
            where.emplace(doc["type"].get<std::string>(), file);
        if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
            for (const json& o : *objects) CollectObjectTypes(o, file, where);
        // A prefab document is itself the root object, so the walk starts at the document and not
        // at an "objects" array.
        if (folder == "prefabs") CollectObjectTypes(doc, file, where);
    }
    return where;
}

TEST(ListTypesTest, EveryTypeThatShippedContentNamesIsInTheCatalogue) {
    int status = -1;
    const std::string out = RunListTypes(status);
    ASSERT_EQ(status, 0);
    // A catalogue entry starts at the start of a line: "Name : Base  (file)".
    std::set<std::string> listed;
    std::istringstream lines(out);
    // Indented lines are the details of an entry and "record " lines describe value records, so
    // both are left out. "Button : Selectable  (...)" is cut at its first space and gives
    // "Button".
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != ' ' && line.rfind("record ", 0) != 0)
            listed.insert(line.substr(0, line.find_first_of(" ")));
    const auto named = TypesNamedByContent();
    // Without this floor, a wrong asset directory or a failed walk could leave few or no names and
    // the loop below would pass without checking anything.
    ASSERT_GT(named.size(), 100u);
    for (const auto& [type, file] : named) EXPECT_TRUE(listed.count(type)) << type << " (named in " << file << ")";
}

TEST(ListTypesTest, AnEntryShowsBaseSourceFieldsDefaultsRequiredAndOperations) {
    int status = -1;
    const std::string out = RunListTypes(status);
    ASSERT_EQ(status, 0);
    // The newline at both ends makes each piece match whole lines, so a longer name or a changed
    // default can't pass as a partial match.
    for (const char* line : {
             "\nButton : Selectable  (src/platform/ui/Button.h)\n"
             "    onClick: callbacks = []\n"
             "    punchScale: float = 0\n"
             "    operations: Press()\n",
             "\n    dmController: ref DeathMatchController = null  required\n",
             "\n    gameEndEvent: ref ScriptableEvent = null\n",
             "\nrecord ColorBlock  (src/platform/ui/Selectable.h)\n",
             "\n    fadeDuration: float = 0.1\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

}  // namespace
