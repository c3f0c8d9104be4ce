#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "progress/ParsingUtils.h"

namespace Pellmoor::Splashfin {

// One semicolon-separated table as the game ships them: lines end with CR LF,
// cells are separated by ";", lines starting with "//" are comments and
// blank or separator-only lines are skipped. The first line left is the
// header; the first cell of every later line is that row's key. Built once,
// then read-only.
class CSVTable {
public:
    static constexpr std::string_view DELIMITER = ";";
    static constexpr std::string_view LINE_DELIMITER = "\r\n";
    static constexpr std::string_view COMMENT = "//";

    CSVTable() = default;
    // Parses the text of a table. `sourceName` names it in messages (the
    // resource or file the text came from). Pure apart from the log.
    static CSVTable Parse(std::string_view text, std::string_view sourceName);
    // The text resource `name`; a missing resource gives an empty table (the
    // loader logs why).
    static CSVTable FromResource(const std::string& name);

    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // The first row with that key (exact comparison), or null.
    const std::vector<std::string>* GetRow(std::string_view rowName) const;
    // The first header cell equal to `columnName`, or -1.
    int GetColumnIndex(std::string_view columnName) const;
    // The cell, or `defaultValue` when the column or the row is missing or
    // the row is too short to reach the column.
    std::string GetValue(std::string_view rowName, std::string_view columnName,
                         const std::string& defaultValue) const;
    std::vector<std::string> GetKeys() const;
    bool HasKey(std::string_view key) const;
    // Row key → (column name → cell) for every row, over the cells both the
    // row and the header have. A later row with the same key replaces an
    // earlier one; a later header cell with the same name wins.
    std::map<std::string, ParsingUtils::Data> GetAll() const;
    // One row as column name → cell, by the same rule as GetAll (readers
    // that need the file's order walk `rows` with this).
    ParsingUtils::Data RowData(const std::vector<std::string>& row) const;
};

}  // namespace Pellmoor::Splashfin
