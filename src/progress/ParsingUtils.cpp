/*
 * Turns the text cells of a table row into numbers, flags, durations, lists and enum members, and
 * logs what it cannot read. A keyed reader first looks up the column and settles what an absent
 * key means; the integer, float, duration and integer-list readers then hand the cell to a parser
 * that works on plain text. Numbers are parsed into a local value and reach the field only once
 * the whole text was accepted, which is how a bad cell leaves the field alone. Enum members go
 * through a two-way name table that BuildEnumNames fills.
 */
#include "progress/ParsingUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using Platform::Log;

namespace {

// The decimal mark numbers are read with. Cells are parsed with from_chars,
// which never looks at the process locale, so this is the same everywhere.
constexpr const char* kDecimalSeparator = ".";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text and lives no longer than that text. White space
// alone gives an empty view, which the readers take as no value.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Drops trailing "%" signs; true when there were any.
bool DropPercent(std::string_view& s) {
    bool any = false;
    // A loop, so "50%%" also becomes "50". A space before the sign stays, as in "50 %", so callers
    // trim again.
    while (!s.empty() && s.back() == '%') {
        s.remove_suffix(1);
        any = true;
    }
    return any;
}

// A whole 32-bit decimal number, nothing before or after it but the sign.
bool ParseWholeInt(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') {
        // from_chars takes no leading plus, so it is removed here. Without the sign test that
        // follows, "+-5" would read as -5.
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: ec catches missing digits and values too large for an int, such as
    // 2147483648, while ptr catches a tail, as in "12a", where from_chars stops after 12 without
    // an error.
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

void LogValueNotSpecified(std::string_view key) {
    Log::Error("Value not specified for required field: " + std::string(key));
}

// Reads an unsigned run of digits; false when there is none. The value
// saturates, so an absurdly long run reads as too large rather than wrapping.
bool ReadDigits(std::string_view s, size_t& pos, uint64_t& value, size_t& count) {
    value = 0;
    count = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        // The test leaves room for ten times the value plus a digit. Once the value is at the
        // maximum it fails the test for every further digit and stays there, while pos still moves
        // to the end of the run.
        if (value < (std::numeric_limits<uint64_t>::max() - 9) / 10) value = value * 10 + uint64_t(s[pos] - '0');
        else value = std::numeric_limits<uint64_t>::max();
        ++pos;
        ++count;
    }
    return count > 0;
}

// BadFormat means the text has the wrong shape; Overflow means the shape is right but a part or
// the total is out of range.
enum class SpanParse { Ok, BadFormat, Overflow };

// Reads from left to right with pos as the cursor; what follows the first number decides whether
// it is days or hours. "1.02:03:04.5" is 1 day, 7384 seconds and half a second, so 937845000000
// ticks. ticks is written only for Ok.
SpanParse ParseSpan(std::string_view text, int64_t& ticks) {
    std::string_view s = Trim(text);
    size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && s[pos] == '-') {
        negative = true;
        ++pos;
    }
    uint64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    size_t count = 0, fractionDigits = 0;
    if (!ReadDigits(s, pos, first, count)) return SpanParse::BadFormat;
    // A lone number is days: "2" is two days, while "2:00" is two hours.
    if (pos == s.size()) {
        days = first;
    } else {
        if (s[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadDigits(s, pos, hours, count)) return SpanParse::BadFormat;
        } else {
            hours = first;
        }
        // Once hours are read, minutes must follow, so "1.5" is refused rather than taken as a day
        // and a half.
        if (pos >= s.size() || s[pos] != ':') return SpanParse::BadFormat;
        ++pos;
        if (!ReadDigits(s, pos, minutes, count)) return SpanParse::BadFormat;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadDigits(s, pos, seconds, count)) return SpanParse::BadFormat;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                // A tick is the seventh decimal place, so an eighth digit is refused instead of
                // rounded.
                if (!ReadDigits(s, pos, fraction, fractionDigits) || fractionDigits > 7) return SpanParse::BadFormat;
            }
        }
        if (pos != s.size()) return SpanParse::BadFormat;
    }
    // Hours do not carry into days: "24:00" overflows and has to be written "1.00:00". The test
    // also stops saturated values from ReadDigits before they are multiplied below.
    if (hours > 23 || minutes > 59 || seconds > 59) return SpanParse::Overflow;
    // Scales the fraction to ticks by its digit count, leading zeros included: ".5" is multiplied
    // by ten six times to 5000000, ".05" five times to 500000.
    for (size_t i = fractionDigits; i < 7; ++i) fraction *= 10;
    constexpr uint64_t kTicksPerSecond = 10000000ull;
    constexpr uint64_t kTicksPerDay = 86400ull * kTicksPerSecond;
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<int64_t>::max());
    // Dividing the limit keeps the product on the next line from wrapping; up to 10675199 days
    // pass.
    if (days > kMax / kTicksPerDay) return SpanParse::Overflow;
    uint64_t total = days * kTicksPerDay;
    uint64_t rest = ((hours * 60 + minutes) * 60 + seconds) * kTicksPerSecond + fraction;
    // Compared by subtraction, so no sum can wrap; the day check above guarantees that total is
    // not above kMax. The final total then fits an int64_t with either sign.
    if (rest > kMax - total) return SpanParse::Overflow;
    total += rest;
    ticks = negative ? -int64_t(total) : int64_t(total);
    return SpanParse::Ok;
}

}  // namespace

const std::map<std::string, bool, std::less<>>& ParsingUtils::booleanStrings() {
    static const std::map<std::string, bool, std::less<>> strings = {
        {"true", true}, {"false", false}, {"yes", true}, {"no", false}};
    return strings;
}

std::string ParsingUtils::MissingKeyMessage(std::string_view key) {
    return "Key " + std::string(key) + " not present in data";
}

std::string ParsingUtils::BadIntMessage(std::string_view key, std::string_view value) {
    return "Invalid int value for field: key=" + std::string(key) + ", value=" + std::string(value);
}

void ParsingUtils::LogMissingKey(std::string_view key) { Log::Error(MissingKeyMessage(key)); }

bool ParsingUtils::ReadString(const Data& data, std::string_view key, std::string& field) {
    auto it = data.find(key);
    if (it == data.end()) {
        LogMissingKey(key);
        field.clear();
        return true;
    }
    field = it->second;
    return true;
}

// isPercent is only ever raised here, never cleared, so the caller has to start it at false. An
// empty optional cell sets the field to 0.
bool ParsingUtils::ParseInt(std::string_view value, int& field, std::string_view key, bool& isPercent,
                            bool isOptional) {
    std::string_view text = Trim(value);
    if (text.empty()) {
        if (isOptional) {
            field = 0;
            return false;
        }
        // There is no return here: the empty text goes on to ParseWholeInt and fails, so an empty
        // required cell logs a second line and leaves the field alone.
        LogValueNotSpecified(key);
    }
    if (DropPercent(text)) isPercent = true;
    // Trimmed again because "50 %" has become "50 " by now. The log gets the cell as it was
    // written.
    if (!ParseWholeInt(Trim(text), field)) Log::Error(BadIntMessage(key, value));
    return true;
}

bool ParsingUtils::ReadInt(const Data& data, std::string_view key, int& field, bool isOptional) {
    bool isPercent = false;
    auto it = data.find(key);
    if (it == data.end()) {
        // An absent optional column leaves the field alone, so a value preset by the caller
        // survives; an empty optional cell goes through ParseInt, which writes 0.
        if (isOptional) return false;
        LogMissingKey(key);
        return ParseInt({}, field, key, isPercent, false);
    }
    return ParseInt(it->second, field, key, isPercent, isOptional);
}

bool ParsingUtils::ReadFloat(std::string_view value, float& field, std::string_view key, bool& isPercent,
                             bool isOptional) {
    std::string_view trimmed = Trim(value);
    if (trimmed.empty()) {
        if (isOptional) {
            field = 0.0f;
            return false;
        }
        LogValueNotSpecified(key);
    }
    if (DropPercent(trimmed)) isPercent = true;
    // A copy, because the decimal marks are rewritten in place; s below is a view into it.
    std::string text(Trim(trimmed));
    // With both marks made one, "12,5" reads as 12.5, while "1,234.5" becomes "1.234.5", where
    // from_chars stops at the second mark and the check below refuses the rest.
    for (char& c : text)
        if (c == ',' || c == '.') c = kDecimalSeparator[0];
    std::string_view s = text;
    bool signOk = true;
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        signOk = s.empty() || (s.front() != '-' && s.front() != '+');
    }
    float parsed = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // from_chars accepts the words inf and nan, so isfinite is needed to refuse them.
    if (!signOk || s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(parsed)) {
        Log::Error("Invalid float value for field: " + std::string(key) + ", value=" + std::string(value) +
                   ", system_decimal_separator=" + kDecimalSeparator);
        return true;
    }
    field = parsed;
    return true;
}

bool ParsingUtils::ReadFloat(const Data& data, std::string_view key, float& field, bool isOptional) {
    bool isPercent = false;
    auto it = data.find(key);
    if (it == data.end()) {
        // As in ReadInt, an absent optional column keeps the field, while an empty cell sets it to
        // 0.
        if (isOptional) return false;
        LogMissingKey(key);
        return ReadFloat(std::string_view{}, field, key, isPercent, false);
    }
    return ReadFloat(it->second, field, key, isPercent, isOptional);
}

bool ParsingUtils::ReadBool(const Data& data, std::string_view key, bool& field, bool isOptional) {
    auto it = data.find(key);
    if (it == data.end()) {
        if (isOptional) return false;
        LogMissingKey(key);
        LogValueNotSpecified(key);
        return true;
    }
    const std::string& value = it->second;
    if (Trim(value).empty()) {
        // Unlike the number readers, this keeps the field as it was for an empty optional cell.
        if (isOptional) return false;
        LogValueNotSpecified(key);
    }
    // The words are looked up with the untrimmed cell, so " yes" is not found, fails the number
    // test too and is logged. Numbers are trimmed: " 2 " gives true and "0" gives false.
    auto named = booleanStrings().find(value);
    if (named != booleanStrings().end()) {
        field = named->second;
        return true;
    }
    int number = 0;
    if (ParseWholeInt(Trim(value), number)) {
        field = number != 0;
        return true;
    }
    Log::Error("Invalid boolean value for field: key=" + std::string(key) + ", value=" + value);
    return true;
}

bool ParsingUtils::ParseTimeSpan(std::string_view value, TimeSpan& field, std::string_view key, bool isOptional) {
    if (Trim(value).empty()) {
        if (isOptional) {
            field = TimeSpan::zero();
            return false;
        }
        LogValueNotSpecified(key);
        Log::Error("Bad Format" + std::string(value));
        // Returns at once, so the field keeps its value and ParseSpan is not asked about an empty
        // text.
        return true;
    }
    int64_t ticks = 0;
    switch (ParseSpan(value, ticks)) {
        case SpanParse::Ok: field = TimeSpan(ticks); break;
        case SpanParse::BadFormat: Log::Error("Bad Format" + std::string(value)); break;
        case SpanParse::Overflow: Log::Error("Overflow" + std::string(value)); break;
    }
    return true;
}

bool ParsingUtils::ReadTimeSpan(const Data& data, std::string_view key, TimeSpan& field, bool isOptional) {
    auto it = data.find(key);
    if (it == data.end()) {
        if (isOptional) return false;
        LogMissingKey(key);
        return ParseTimeSpan({}, field, key, false);
    }
    return ParseTimeSpan(it->second, field, key, isOptional);
}

bool ParsingUtils::ReadIntArray(std::string_view data, std::vector<int>& out) {
    // Collected apart from the result and moved over at the end, so a bad piece halfway through
    // costs nothing already in out.
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        size_t comma = data.find(',', start);
        std::string_view piece = Trim(data.substr(start, comma == std::string_view::npos ? comma : comma - start));
        while (!piece.empty() && piece.front() == '%') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == '%') piece.remove_suffix(1);
        int value = 0;
        // An empty piece is not an integer either, so "1,,2", "1," and an empty text are all
        // refused.
        if (!ParseWholeInt(Trim(piece), value)) return false;
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    out = std::move(values);
    return true;
}

bool ParsingUtils::ReadIntArray(const Data& data, std::string_view key, std::vector<int>& field, bool isOptional) {
    auto it = data.find(key);
    // An empty cell counts as absent, so a required one is logged with the missing-key text.
    if (it == data.end() || Trim(it->second).empty()) {
        if (isOptional) {
            field.clear();
            return false;
        }
        LogMissingKey(key);
        return true;
    }
    if (!ReadIntArray(it->second, field)) Log::Error(BadIntMessage(key, it->second));
    return true;
}

bool ParsingUtils::ReadStringArray(const Data& data, std::string_view key, std::vector<std::string>& field,
                                   bool isOptional) {
    auto it = data.find(key);
    std::string_view cell = it == data.end() ? std::string_view{} : Trim(it->second);
    if (cell.empty()) {
        if (isOptional) {
            field.clear();
            return false;
        }
        LogMissingKey(key);
        // A required list without a value ends up with one empty entry, not with none.
        field.assign(1, std::string());
        return true;
    }
    field.clear();
    size_t start = 0;
    while (true) {
        size_t comma = cell.find(',', start);
        // Pieces are kept as they stand, since only the outer ends of the cell were trimmed: "a,
        // b" gives "a" and " b", and "a,,b" keeps an empty entry in the middle.
        field.emplace_back(cell.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

int ParsingUtils::EnumNames::Find(std::string_view name) const {
    auto it = values.find(name);
    return it == values.end() ? -1 : it->second;
}

std::string ParsingUtils::EnumNames::Write(int value) const {
    if (value >= 0 && size_t(value) < names.size() && !names[size_t(value)].empty()) return names[size_t(value)];
    // For the log only: the identifier when the value belongs to a member, otherwise the bare
    // number.
    std::string member = value >= 0 && size_t(value) < members.size() ? members[size_t(value)] : std::to_string(value);
    Log::Error("Enum value " + typeName + "." + member + " has no name");
    return {};
}

ParsingUtils::EnumNames ParsingUtils::BuildEnumNames(const Platform::EnumInfo& info,
                                                     std::span<const NameAttribute> names) {
    EnumNames table;
    table.typeName = info.typeName;
    table.members = info.names;
    // Sized for all members first, so that one without a table name keeps "" and each index still
    // equals its member's value.
    table.names.resize(info.names.size());
    for (size_t i = 0; i < info.names.size(); ++i) {
        // A names list that is too short counts as unnamed members. Skipping them keeps "" out of
        // values, so an empty cell never finds a member.
        if (i >= names.size() || names[i].name.empty()) {
            // Reported once, when the type's tables are first built: the
            // content cannot name this member.
            Log::Error("Enum value " + table.typeName + "." + info.names[i] + " has no name");
            continue;
        }
        table.names[i] = std::string(names[i].name);
        // A later duplicate replaces an earlier one.
        table.values[table.names[i]] = int(i);
    }
    return table;
}

// The result 0 can mean the first member or an unknown text; a caller that must tell them apart
// uses TryParseEnum.
int ParsingUtils::ParseEnumValue(const EnumNames& names, std::string_view data) {
    int value = names.Find(data);
    if (value >= 0) return value;
    Log::Error("Invalid " + names.typeName + ": data=" + std::string(data));
    return 0;
}

}  // namespace Pellmoor::Splashfin
