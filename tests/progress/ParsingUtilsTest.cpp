/*
 * Checks the ParsingUtils readers through one table: a row names a reader, the text of a cell, and
 * the field, return value and error lines expected. RunReader puts the cell in a one-key data map,
 * calls the reader on a variable holding a marker value and reports the outcome as text, so
 * readers of different types share one comparison. The loop captures the log around each run and
 * matches the errors in order. Two smaller tests cover enum names in both directions and the
 * percent flag of the number parsers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "progress/ParsingUtils.h"
#include "progress/Task.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using TaskActionType = Pellmoor::TaskSystem::Task::TaskActionType;

namespace {

// Runs one reader on the row {"k": cell} (or an empty row when the cell is
// absent) and gives the field as text ("<unchanged>" when the reader left
// the starting value alone) with the reader's result.
struct Outcome {
    std::string field;
    bool result;
};

// Puts no space after the commas, so a space seen in the result belongs to the piece itself. An
// empty list gives [].
template <class T>
std::string Join(const std::vector<T>& values) {
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
    out << "]";
    return out.str();
}

// The marker a variable starts with must differ from what the rows expect: a row that parsed to
// 999 would be reported as unchanged. A cleared list prints [] and so stays distinct from an
// untouched one.
Outcome RunReader(const std::string& reader, std::optional<std::string> cell, bool optional) {
    ParsingUtils::Data data;
    // An empty cell is still stored, which keeps a blank value apart from a missing key: a blank
    // optional int reads as 0, a missing one leaves the field alone.
    if (cell) data["k"] = *cell;
    constexpr const char* kSame = "<unchanged>";
    if (reader == "int") {
        int v = 999;
        bool r = ParsingUtils::ReadInt(data, "k", v, optional);
        return {v == 999 ? kSame : std::to_string(v), r};
    }
    if (reader == "float") {
        float v = 999.0f;
        bool r = ParsingUtils::ReadFloat(data, "k", v, optional);
        // A stream prints 1.5 as 1.5, where std::to_string would give 1.500000 and miss the
        // table's text.
        std::ostringstream out;
        out << v;
        return {v == 999.0f ? kSame : out.str(), r};
    }
    if (reader == "bool") {
        // Two runs from opposite starting values: unchanged only if both stay.
        bool a = false, b = true;
        bool r = ParsingUtils::ReadBool(data, "k", a, optional);
        ParsingUtils::ReadBool(data, "k", b, optional);
        // A reader that writes gives both variables the same value, so false beside true means
        // that neither run wrote. One run would not do: "no" read into false looks untouched.
        if (a == false && b == true) return {kSame, r};
        return {a ? "true" : "false", r};
    }
    if (reader == "ints") {
        std::vector<int> v{999};
        bool r = ParsingUtils::ReadIntArray(data, "k", v, optional);
        return {v == std::vector<int>{999} ? kSame : Join(v), r};
    }
    if (reader == "strings") {
        std::vector<std::string> v{"?"};
        bool r = ParsingUtils::ReadStringArray(data, "k", v, optional);
        return {v == std::vector<std::string>{"?"} ? kSame : Join(v), r};
    }
    if (reader == "span") {
        ParsingUtils::TimeSpan v(-999);
        bool r = ParsingUtils::ReadTimeSpan(data, "k", v, optional);
        return {v.count() == -999 ? kSame : std::to_string(v.count()), r};
    }
    if (reader == "enum") {
        TaskActionType v = TaskActionType::PerformUpgrade;
        // ReadEnum takes no optional flag, so that column has no effect on enum rows. A name it
        // can't match still changes the field, to 0, which is why the failing rows don't expect
        // the marker.
        bool r = ParsingUtils::ReadEnum(data, "k", v);
        return {v == TaskActionType::PerformUpgrade ? kSame : std::to_string(int(v)), r};
    }
    ADD_FAILURE() << "no reader " << reader;
    return {};
}

// Time spans count ticks of 100 nanoseconds, ten million to the second: 00:00:01.0000001 is one
// tick more than this.
constexpr int64_t kSecond = 10000000;

struct Case {
    const char* reader;
    std::optional<std::string> cell;  // nullopt: the key is absent
    bool optional;
    std::string field;
    bool result;
    // The number of errors must match exactly, but a piece need only occur somewhere in its line.
    std::vector<std::string> errors;  // pieces of the errors logged, in order
};

TEST(ParsingUtils, ReadersFollowTheirTable) {
    // 1.02:03:04.5 is a day and 2 hours, so 26 hours, 3 minutes and 4.5 seconds: 93784.5 seconds
    // or 937845000000 ticks. kSecond is 64 bits wide, which keeps the product from overflowing.
    const std::string hours = std::to_string((26 * 3600 + 3 * 60 + 4) * kSecond + kSecond / 2);
    // The result is false only where the field is optional and its cell blank or absent. A
    // required field gives true even when it can't be parsed, so the logged error, not the result,
    // marks a bad value.
    const Case cases[] = {
        // ReadInt
        {"int", "12%", false, "12", true, {}},
        {"int", " -7 ", false, "-7", true, {}},
        {"int", "+5", false, "5", true, {}},
        {"int", "abc", false, "<unchanged>", true, {"Invalid int value for field: key=k, value=abc"}},
        {"int", "1.5", false, "<unchanged>", true, {"Invalid int value for field: key=k, value=1.5"}},
        {"int", "99999999999", false, "<unchanged>", true, {"Invalid int value"}},
        {"int", std::nullopt, true, "<unchanged>", false, {}},
        {"int", "  ", true, "0", false, {}},
        {"int", std::nullopt, false, "<unchanged>", true,
         {"Key k not present in data", "Value not specified for required field: k", "Invalid int value"}},
        {"int", "", false, "<unchanged>", true, {"Value not specified for required field: k", "Invalid int value"}},
        // ReadFloat: both decimal marks, whatever the device's
        {"float", "1,5", false, "1.5", true, {}},
        {"float", "1.5", false, "1.5", true, {}},
        {"float", "-0.25%", false, "-0.25", true, {}},
        {"float", "1.000,5", false, "<unchanged>", true,
         {"Invalid float value for field: k, value=1.000,5, system_decimal_separator=."}},
        {"float", "nan", false, "<unchanged>", true, {"Invalid float value"}},
        {"float", "", true, "0", false, {}},
        // ReadBool
        {"bool", "yes", false, "true", true, {}},
        {"bool", "no", false, "false", true, {}},
        {"bool", "0", false, "false", true, {}},
        {"bool", "-3", false, "true", true, {}},
        {"bool", "True", false, "<unchanged>", true, {"Invalid boolean value for field: key=k, value=True"}},
        {"bool", "", true, "<unchanged>", false, {}},
        {"bool", std::nullopt, false, "<unchanged>", true,
         {"Key k not present in data", "Value not specified for required field: k"}},
        // ReadIntArray
        {"ints", "10%, 20,30", false, "[10,20,30]", true, {}},
        {"ints", "", true, "[]", false, {}},
        {"ints", std::nullopt, true, "[]", false, {}},
        {"ints", "", false, "<unchanged>", true, {"Key k not present in data"}},
        {"ints", "1,x,3", false, "<unchanged>", true, {"Invalid int value for field: key=k, value=1,x,3"}},
        {"ints", "1,,3", false, "<unchanged>", true, {"Invalid int value"}},
        // ReadStringArray: pieces keep their spaces
        {"strings", " a, b ,c ", false, "[a, b ,c]", true, {}},
        {"strings", "", true, "[]", false, {}},
        {"strings", std::nullopt, false, "[]", true, {"Key k not present in data"}},
        // ReadTimeSpan
        {"span", "1.02:03:04.5", false, hours, true, {}},
        {"span", "10", false, std::to_string(10 * 86400 * kSecond), true, {}},
        {"span", "-0:30", false, std::to_string(-30 * 60 * kSecond), true, {}},
        {"span", "00:00:01.0000001", false, std::to_string(kSecond + 1), true, {}},
        {"span", "24:00", false, "<unchanged>", true, {"Overflow24:00"}},
        {"span", "1:60", false, "<unchanged>", true, {"Overflow1:60"}},
        {"span", "99999999999", false, "<unchanged>", true, {"Overflow99999999999"}},
        {"span", "1:2:3:4", false, "<unchanged>", true, {"Bad Format1:2:3:4"}},
        {"span", "1.5.3", false, "<unchanged>", true, {"Bad Format1.5.3"}},
        {"span", "0:0:0.12345678", false, "<unchanged>", true, {"Bad Format"}},
        {"span", "", true, "0", false, {}},
        {"span", std::nullopt, true, "<unchanged>", false, {}},
        // ReadEnum by table name, never by the identifier
        {"enum", "win_streak", false, "6", true, {}},
        {"enum", "collect_gray_orbs", false, "1", true, {}},
        {"enum", "WinStreak", false, "0", true, {"Invalid TaskActionType: data=WinStreak"}},
        {"enum", std::nullopt, false, "0", true, {"Key k not present in data", "Invalid TaskActionType: data="}},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.reader) + " '" + c.cell.value_or("<absent>") + "'" +
                                  (c.optional ? " optional" : "");
        LogCapture log;
        Outcome got = RunReader(c.reader, c.cell, c.optional);
        EXPECT_EQ(got.field, c.field) << label;
        EXPECT_EQ(got.result, c.result) << label;
        std::vector<std::string> errors;
        for (const auto& e : log.Entries())
            if (e.level == Log::Level::Error) errors.push_back(e.text);
        // ReadBool runs twice.
        if (std::string(c.reader) == "bool") errors.resize(errors.size() / 2);
        // Ends the test on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(errors.size(), c.errors.size()) << label << ": " << Join(errors);
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << label << ": " << errors[i];
    }
}

TEST(ParsingUtils, EnumNamesBothWays) {
    EXPECT_EQ(ParsingUtils::WriteEnum(TaskActionType::LevelWin), "win_games");
    EXPECT_EQ(ParsingUtils::ParseEnum<TaskActionType>("perform_upgrade"), TaskActionType::PerformUpgrade);
    const auto& values = ParsingUtils::GetEnumValues<TaskActionType>();
    ASSERT_EQ(values.size(), 12u);
    // A round trip over the whole list also catches two values sharing a name, since that name
    // could parse back to only one of them.
    for (TaskActionType v : values)
        EXPECT_EQ(ParsingUtils::ParseEnum<TaskActionType>(ParsingUtils::WriteEnum(v)), v) << int(v);
    // A failed TryParseEnum leaves its output alone, unlike ReadEnum, which sets 0.
    TaskActionType out = TaskActionType::GainCoins;
    EXPECT_FALSE(ParsingUtils::TryParseEnum<TaskActionType>("collect orbs", out));
    EXPECT_EQ(out, TaskActionType::GainCoins);
}

TEST(ParsingUtils, PercentSignsAreReportedNotScaled) {
    bool percent = false;
    int v = 0;
    // Both signs are dropped and the number stays 50, not 0.5; the flag alone tells the caller
    // that it was a percentage.
    ParsingUtils::ParseInt("50%%", v, "k", percent, false);
    EXPECT_EQ(v, 50);
    EXPECT_TRUE(percent);
    float f = 0;
    // The first call left the flag true, so it is reset before the text without a sign is read.
    percent = false;
    ParsingUtils::ReadFloat("7", f, "k", percent, false);
    EXPECT_FALSE(percent);
}

}  // namespace
