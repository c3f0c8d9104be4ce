#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// The development tool between the "Strings" XML and spreadsheet tables:
// XML to a ";"-separated table (one row per key, one column per language)
// and a tab-separated table back to XML. The running game never uses it;
// tools/localization_exporter drives it from the command line.
class LocalizationExporter : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(LocalizationExporter, Platform::ScriptableObject)
public:
    // Text resources to read, and where the outputs go.
    std::string xmlFile;
    std::string tsvFile;
    std::string xmlPath;
    std::string csvFilePath;

    static void Reflect(Platform::TypeBuilder<LocalizationExporter>& t);

    // Reads `xmlFile` and writes the table to `csvFilePath`; returns the table.
    std::string XmlToCSV();
    // Reads `tsvFile` and writes the XML to `xmlPath`; returns the XML.
    std::string TSVToXml();

    // The command-line tool: "xml-to-csv <Strings.xml> <out.csv>" or
    // "tsv-to-xml <table.tsv> <out.xml>". Returns the exit status: 0 when the
    // whole input was converted and written, 1 when anything was refused,
    // dropped or could not be written (nothing is written then), 2 on a usage
    // error.
    static int RunTool(const std::vector<std::string>& args);

    // The steps, on text.
    // Reads the XML (the document element's first child element holds the
    // TextKey elements). A duplicated key stops the import there.
    bool CreateContentFromXml(std::string_view xml);
    // Reads a tab-separated table: a header "KEY<TAB>EN<TAB>DE…", then one key
    // per line. Blank lines are skipped; so are lines with fewer cells than
    // the header (logged with their line number) and repeated keys (logged);
    // skippedLines() counts the latter two. Extra cells are logged and
    // ignored. A header cell that is not one of the game's language codes
    // (or repeats one) refuses the whole table.
    bool CreateContentFromTsv(std::string_view tsv);
    size_t skippedLines() const { return _skippedLines; }
    // "KEY;EN;DE…", then "key;text;text…" per key; a missing translation is
    // an empty cell. Cells holding ';', '"' or a line end are quoted.
    std::string SaveContentToCSV() const;
    // The "Strings" format, texts escaped for XML.
    std::string SaveContentToXML() const;

    // Writes the text to the file when writing is on (the tool turns it on;
    // the game never does). Returns whether the file was written.
    bool SaveTextToFile(const std::string& value, const std::string& path) const;
    void SetWriteFiles(bool on) { _writeFiles = on; }

    const std::vector<std::string>& languages() const { return _languages; }
    const std::vector<std::string>& keys() const { return _keys; }
    // The text of a key in a language, or empty.
    std::string TextOf(const std::string& key, const std::string& language) const;

private:
    void Clear();
    // Adds a key in first-seen order; false when it is already there.
    bool AddKey(const std::string& key);
    void AddLanguage(const std::string& code);

    std::vector<std::string> _languages;
    std::vector<std::string> _keys;
    std::map<std::string, std::map<std::string, std::string>> _content;
    bool _writeFiles = false;
    size_t _skippedLines = 0;
};

}  // namespace Pellmoor::Splashfin
