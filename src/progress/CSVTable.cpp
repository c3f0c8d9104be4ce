/*
 * Reads a semicolon-separated table into a header and rows of trimmed strings, and answers lookups
 * by row key and column name. Parse makes the table in one walk over the lines, and FromResource
 * feeds it a loaded resource. Lookups scan the vectors from the front on each call, with no index
 * beside them. When a row key repeats, GetRow and the lookups built on it take the first row,
 * while GetAll ends up with the last.
 */
#include "progress/CSVTable.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/text/TextResources.h"

namespace Pellmoor::Splashfin {

using Platform::Log;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Blank once trimmed and stripped of every space and separator.
bool IsEmptyLine(std::string_view trimmed) {
    // Also true for an empty view, which is how blank lines are dropped. A tab between separators
    // is not in this set, so such a line counts as content.
    return std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c == ' ' || c == ';'; });
}

// Line feeds that are not the second half of a CR LF pair.
size_t CountBareLineFeeds(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++count;
    return count;
}

}  // namespace

CSVTable CSVTable::Parse(std::string_view text, std::string_view sourceName) {
    CSVTable table;
    if (size_t bare = CountBareLineFeeds(text)) {
        // Tables are split at CR LF only: a file saved with bare line feeds
        // would come out as one long line with every row run together, so
        // it is refused whole rather than read as a header and no rows.
        if (text.find(LINE_DELIMITER) == std::string_view::npos) {
            Log::Error("CSVTable: " + std::string(sourceName) +
                       " has line feeds without carriage returns; its lines must end with CR LF, so no row of it "
                       "is read");
            return table;
        }
        // Parsing goes on from here. A row after a bare line feed belongs to the line before it,
        // so one that follows a comment is dropped with that comment.
        Log::Error("CSVTable: " + std::string(sourceName) + " has " + std::to_string(bare) +
                   " line feed(s) without a carriage return; the lines around them are read as one");
    }
    size_t start = 0;
    bool haveHeader = false;
    // Text ending in CR LF leaves start equal to the size, which gives one more empty line that is
    // skipped. A last line without CR LF sets start past the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(LINE_DELIMITER, start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + LINE_DELIMITER.size();
        std::string_view trimmed = Trim(line);
        if (IsEmptyLine(trimmed) || trimmed.substr(0, COMMENT.size()) == COMMENT) continue;
        std::vector<std::string> cells;
        size_t cellStart = 0;
        while (true) {
            size_t sep = line.find(DELIMITER, cellStart);
            // Cells are cut from the untrimmed line and trimmed one by one. The line "a; b ;"
            // gives a, b and an empty third cell.
            cells.emplace_back(Trim(line.substr(cellStart, sep == std::string_view::npos ? sep : sep - cellStart)));
            if (sep == std::string_view::npos) break;
            cellStart = sep + DELIMITER.size();
        }
        if (!haveHeader) {
            table.header = std::move(cells);
            haveHeader = true;
        } else {
            table.rows.push_back(std::move(cells));
        }
    }
    return table;
}

CSVTable CSVTable::FromResource(const std::string& name) {
    auto text = Platform::TextResources::Load(name);
    if (!text) return {};
    return Parse(*text, name);
}

const std::vector<std::string>* CSVTable::GetRow(std::string_view rowName) const {
    // The result points into rows, so changing rows can leave it dangling. Parse gives every row
    // at least one cell; the empty check covers rows filled in by other code.
    for (const auto& row : rows)
        if (!row.empty() && row[0] == rowName) return &row;
    return nullptr;
}

int CSVTable::GetColumnIndex(std::string_view columnName) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == columnName) return int(i);
    return -1;
}

std::string CSVTable::GetValue(std::string_view rowName, std::string_view columnName,
                               const std::string& defaultValue) const {
    int index = GetColumnIndex(columnName);
    if (index < 0) return defaultValue;
    const std::vector<std::string>* row = GetRow(rowName);
    // A cell that is present but empty comes back as an empty string, not as the default.
    if (!row || size_t(index) >= row->size()) return defaultValue;
    return (*row)[size_t(index)];
}

std::vector<std::string> CSVTable::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    // One entry per row in file order, repeats included, so positions match those in rows.
    for (const auto& row : rows) keys.push_back(row.empty() ? std::string() : row[0]);
    return keys;
}

bool CSVTable::HasKey(std::string_view key) const { return GetRow(key) != nullptr; }

std::map<std::string, ParsingUtils::Data> CSVTable::GetAll() const {
    std::map<std::string, ParsingUtils::Data> all;
    for (const auto& row : rows)
        if (!row.empty()) all[row[0]] = RowData(row);
    return all;
}

ParsingUtils::Data CSVTable::RowData(const std::vector<std::string>& row) const {
    ParsingUtils::Data cells;
    // With header id;x;y, the row k;a gives id=k and x=a, and y is absent rather than empty.
    const size_t count = std::min(row.size(), header.size());
    for (size_t j = 0; j < count; ++j) cells[header[j]] = row[j];
    return cells;
}

}  // namespace Pellmoor::Splashfin
