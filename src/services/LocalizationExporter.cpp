/*
 * Converts the game's texts between XML and tables through one in-memory model: languages and keys
 * in first-seen order, and a map from key to language to text. A Create step clears the model and
 * fills it from text, and a Save step then renders it, so the two must run in that order. The
 * resource methods and the command-line tool share these steps. They differ in strictness:
 * TSVToXml goes on with the lines that were accepted, while the tool refuses to write if one was
 * skipped.
 */
#include "services/LocalizationExporter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/text/Formatter.h"
#include "platform/text/TextResources.h"
#include "platform/text/XmlDocument.h"
#include "services/LocalizationManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

// Drops a namespace prefix, so "x:TextKey" and "TextKey" compare equal.
std::string LocalName(const XmlNode& node) {
    std::string name = node.name();
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Keeps empty parts, so column positions hold: "a", tab, tab, "b" gives "a", "" and "b". Empty
// text gives one empty part, never an empty list. The parts are views into `text` and are valid
// only as long as its buffer.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// XML 1.0 cannot carry the other C0 control characters at all, not even as
// references.
bool HasControlXmlCannotCarry(std::string_view text) {
    for (char c : text) {
        // A plain char may be signed; without the cast the bytes of non-ASCII UTF-8 letters would
        // be negative and count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    }
    return false;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool IsBlank(std::string_view text) { return TrimEnd(text).empty(); }

// Quotes a cell only if it needs it and doubles inner quotes: a"b becomes "a""b".
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Works in a single pass over the source, so the ampersands it writes itself are not escaped
// again.
std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // A reader folds literal line ends and tabs (in names: to spaces);
            // as references they come back as they were.
            case '\r': out += "&#13;"; break;
            case '\n': out += "&#10;"; break;
            case '\t': out += "&#9;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

void LocalizationExporter::Reflect(TypeBuilder<LocalizationExporter>& t) {
    t.PELLMOOR_FIELD(xmlFile)
        .PELLMOOR_FIELD(tsvFile)
        .PELLMOOR_FIELD(xmlPath)
        .PELLMOOR_FIELD(csvFilePath);
}

void LocalizationExporter::Clear() {
    _skippedLines = 0;
    _languages.clear();
    _keys.clear();
    _content.clear();
}

bool LocalizationExporter::AddKey(const std::string& key) {
    if (_content.count(key)) return false;
    _keys.push_back(key);
    // Creates the entry at once, even with no texts yet, because the duplicate check above looks
    // in this map.
    _content[key];
    return true;
}

void LocalizationExporter::AddLanguage(const std::string& code) {
    if (std::find(_languages.begin(), _languages.end(), code) == _languages.end()) _languages.push_back(code);
}

// Uses find, not the index operator, which would insert missing entries and cannot be used in a
// const method.
std::string LocalizationExporter::TextOf(const std::string& key, const std::string& language) const {
    auto k = _content.find(key);
    if (k == _content.end()) return {};
    auto l = k->second.find(language);
    return l == k->second.end() ? std::string() : l->second;
}

// On a duplicate the keys read so far stay in the model, so the content may be used only after a
// true result.
bool LocalizationExporter::CreateContentFromXml(std::string_view xml) {
    Clear();
    XmlDocument document;
    std::string error;
    if (!document.Parse(xml, error)) {
        Log::Error("LocalizationExporter: the XML cannot be read: " + error);
        return false;
    }
    std::vector<XmlNode> sections = document.Root().children();
    // Only the first section is read further down; later ones are passed over without a message.
    if (sections.empty()) {
        Log::Error("LocalizationExporter: the XML has no section under its document element");
        return false;
    }
    for (const XmlNode& textKey : sections.front().children()) {
        if (LocalName(textKey) != "TextKey") continue;
        std::string key = textKey.attribute("name");
        if (!AddKey(key)) {
            Log::Error("LocalizationExporter: TextKey duplicate! " + key);
            return false;
        }
        auto& texts = _content[key];
        for (const XmlNode& translation : textKey.children()) {
            std::string code = LocalName(translation);
            // If a code occurs twice under one key, the later text wins.
            texts[code] = translation.text();
            // Languages are gathered over the whole file, so a key may lack some of them; TextOf
            // then yields an empty text.
            AddLanguage(code);
        }
    }
    return true;
}

bool LocalizationExporter::CreateContentFromTsv(std::string_view tsv) {
    Clear();
    std::vector<std::string_view> lines = Split(tsv, '\n');
    // Tables with CRLF line ends would otherwise keep a carriage return in the last cell, which
    // the control character check lets through into the XML.
    for (auto& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lines.empty() || IsBlank(lines.front())) {
        Log::Error("LocalizationExporter: the table has no header line");
        return false;
    }
    // The first header cell is not checked; it only holds the place of the key column.
    std::vector<std::string_view> header = Split(lines.front(), '\t');
    // The header cells become element names of the XML: only the game's
    // language codes may, anything else would write a broken or foreign file.
    for (size_t i = 1; i < header.size(); ++i) {
        const std::string code(TrimEnd(header[i]));
        if (!LocalizationManager::IsKnownLanguage(code)) {
            std::string known;
            for (const auto& c : LocalizationManager::Languages()) known += (known.empty() ? "" : ", ") + c;
            Log::Error(Formatter::Format("LocalizationExporter: header cell {0} ('{1}') is not a language code ({2})",
                                         i + 1, code.substr(0, 40), known));
            Clear();
            return false;
        }
        // A repeat must be refused, not merged: the rows below match cells to languages by
        // position, and one language fewer than header cells would shift the texts after it.
        if (std::find(_languages.begin(), _languages.end(), code) != _languages.end()) {
            Log::Error(Formatter::Format("LocalizationExporter: header cell {0} repeats the language {1}", i + 1, code));
            Clear();
            return false;
        }
        AddLanguage(code);
    }
    if (_languages.empty()) {
        Log::Error("LocalizationExporter: the header names no language");
        return false;
    }
    for (size_t n = 1; n < lines.size(); ++n) {
        // A line of nothing but tabs and spaces counts as blank too, and so does the empty part
        // after a final line end. Neither adds to the skipped count.
        if (IsBlank(lines[n])) continue;
        std::vector<std::string_view> cells = Split(lines[n], '\t');
        // Guards the indexing below. With 3 languages a row needs 4 cells; a row of 3 is skipped,
        // although its missing cell may only be a trailing empty one.
        if (cells.size() < 1 + _languages.size()) {
            Log::Error(Formatter::Format("LocalizationExporter: line {0} has {1} cells, {2} needed; skipped", n + 1,
                                         cells.size(), 1 + _languages.size()));
            ++_skippedLines;
            continue;
        }
        if (cells.size() > 1 + _languages.size()) {
            // Cannot wrap below zero, as the size was just found larger: 6 cells with 3 languages
            // leave 2 extra. Only extras with content are worth a message, so trailing tabs pass
            // quietly.
            size_t extra = cells.size() - 1 - _languages.size();
            bool blank = true;
            for (size_t j = 1 + _languages.size(); j < cells.size(); ++j) blank = blank && IsBlank(cells[j]);
            if (!blank)
                Log::Error(Formatter::Format("LocalizationExporter: line {0} has {1} extra cell(s) beyond the header; "
                                             "they are ignored", n + 1, extra));
        }
        bool unwritable = false;
        // Checks the key and the language cells only; extra cells are not written and so cannot
        // spoil the XML.
        for (size_t j = 0; j <= _languages.size(); ++j) unwritable = unwritable || HasControlXmlCannotCarry(cells[j]);
        if (unwritable || cells[0].empty()) {
            Log::Error(Formatter::Format("LocalizationExporter: line {0} has {1}; skipped", n + 1,
                                         unwritable ? "a control character XML cannot carry" : "no key"));
            ++_skippedLines;
            continue;
        }
        std::string key(cells[0]);
        // The first line with a key keeps its texts; a later one is dropped and counted.
        if (!AddKey(key)) {
            Log::Error(Formatter::Format("LocalizationExporter: TextKey duplicate! {0} (line {1}); skipped", key, n + 1));
            ++_skippedLines;
            continue;
        }
        auto& texts = _content[key];
        // Cell 0 is the key, so language j has its text in cell j + 1.
        for (size_t j = 0; j < _languages.size(); ++j) texts[_languages[j]] = std::string(cells[j + 1]);
    }
    return true;
}

std::string LocalizationExporter::SaveContentToCSV() const {
    std::string out = "KEY";
    for (const auto& code : _languages) out.append(1, ';').append(CsvCell(code));
    out += "\n";
    for (const auto& key : _keys) {
        out += CsvCell(key);
        for (const auto& code : _languages) out.append(1, ';').append(CsvCell(TextOf(key, code)));
        out += "\n";
    }
    // Takes off the last line end. The header always supplies one, so this holds without keys too.
    out.pop_back();
    return out;
}

// Language codes become element names unescaped, so they must be valid XML names. Every key gets
// an element for every language, with empty text where none is stored.
std::string LocalizationExporter::SaveContentToXML() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    out += "\n<Localization>\n\t<Section>";
    for (const auto& key : _keys) {
        out += "\n\t\t" + Formatter::Format("<TextKey name = \"{0}\">", XmlEscape(key));
        for (const auto& code : _languages)
            out += "\n\t\t\t" + Formatter::Format("<{0}>{1}</{2}>", code, XmlEscape(TextOf(key, code)), code);
        out += "\n\t\t</TextKey>";
    }
    out += "\n\t</Section>\n</Localization>";
    return out;
}

// Opening with trunc discards the old file before anything is written, so callers must settle
// beforehand that the content is fit to replace it.
bool LocalizationExporter::SaveTextToFile(const std::string& value, const std::string& path) const {
    if (!_writeFiles || path.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << value;
    // Closed before the check, because buffered text may reach the disk only here and a failure
    // then shows in the stream state.
    file.close();
    if (!file) {
        Log::Error("LocalizationExporter: cannot write " + path);
        return false;
    }
    Log::Info("LocalizationExporter: wrote " + path);
    return true;
}

// Returns the table whether or not a file was written; an empty result means the input could not
// be loaded or read.
std::string LocalizationExporter::XmlToCSV() {
    std::optional<std::string> text = TextResources::Load(xmlFile);
    if (!text || !CreateContentFromXml(*text)) return {};
    std::string csv = SaveContentToCSV();
    SaveTextToFile(csv, csvFilePath);
    return csv;
}

// Skipped lines do not stop this path: the XML holds the accepted rows, and skippedLines() tells
// how many were left out.
std::string LocalizationExporter::TSVToXml() {
    std::optional<std::string> text = TextResources::Load(tsvFile);
    if (!text || !CreateContentFromTsv(*text)) return {};
    std::string xml = SaveContentToXML();
    SaveTextToFile(xml, xmlPath);
    return xml;
}

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: localization_exporter xml-to-csv <Strings.xml> <out.csv>\n"
                 "       localization_exporter tsv-to-xml <table.tsv> <out.xml>\n");
    return 2;
}

}  // namespace

// Expects the mode and two paths without the program name in front. All refusals come before the
// output is opened, so a rejected input leaves an existing file as it was.
int LocalizationExporter::RunTool(const std::vector<std::string>& args) {
    if (args.size() != 3) return Usage();
    const std::string& mode = args[0];
    const std::string& input = args[1];
    const std::string& output = args[2];
    if (mode != "xml-to-csv" && mode != "tsv-to-xml") return Usage();

    std::string text;
    if (!Assets::ReadFile(input, text)) {
        Log::Error("localization_exporter: cannot read " + input);
        return 1;
    }
    LocalizationExporter exporter;
    // Writing is off by default, and without this SaveTextToFile would return false and the tool
    // would fail with status 1.
    exporter.SetWriteFiles(true);
    std::string result;
    if (mode == "xml-to-csv") {
        if (!exporter.CreateContentFromXml(text)) return 1;
        result = exporter.SaveContentToCSV();
    } else {
        if (!exporter.CreateContentFromTsv(text)) return 1;
        // A partial table must not replace the strings file: every dropped
        // line would lose its texts in all nine languages.
        if (exporter.skippedLines() > 0) {
            Log::Error("localization_exporter: " + std::to_string(exporter.skippedLines()) +
                       " line(s) of " + input + " were dropped (see above); nothing written");
            return 1;
        }
        result = exporter.SaveContentToXML() + "\n";
    }
    // An input can parse well and still hold no keys, such as a table with only its header;
    // writing it would replace the output with an empty one.
    if (exporter.keys().empty()) {
        Log::Error("localization_exporter: " + input + " holds no keys; nothing written");
        return 1;
    }
    if (!exporter.SaveTextToFile(result, output)) return 1;
    std::printf("%zu keys, %zu languages -> %s\n", exporter.keys().size(), exporter.languages().size(),
                output.c_str());
    return 0;
}

}  // namespace Pellmoor::Splashfin
