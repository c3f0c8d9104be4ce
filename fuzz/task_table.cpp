// The semicolon task table and the typed field readers behind it. Any text
// parses into a table whose rows read back within the header, and every
// reader either fills its field or reports and keeps the default, never
// reading past a short row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "progress/CSVTable.h"
#include "progress/ParsingUtils.h"

using Pellmoor::Splashfin::CSVTable;
using Pellmoor::Splashfin::ParsingUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CSVTable table = CSVTable::Parse(text, "fuzz.csv");
    for (const auto& [key, row] : table.GetAll()) {
        if (row.size() > table.header.size()) Pellmoor::Fuzz::Broken("a row reads more cells than the header has");
        for (const auto& [column, cell] : row) {
            int i = 0;
            float f = 0;
            bool b = false;
            ParsingUtils::TimeSpan span{};
            std::vector<int> ints;
            std::vector<std::string> strings;
            ParsingUtils::ReadInt(row, column, i, true);
            ParsingUtils::ReadFloat(row, column, f, true);
            ParsingUtils::ReadBool(row, column, b, true);
            ParsingUtils::ReadTimeSpan(row, column, span, true);
            ParsingUtils::ReadIntArray(row, column, ints, true);
            ParsingUtils::ReadStringArray(row, column, strings, true);
            (void)cell;
        }
        for (const std::string& column : table.header) table.GetValue(key, column, "-");
    }
    return 0;
}
