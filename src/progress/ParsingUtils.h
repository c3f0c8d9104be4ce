#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "progress/NameAttribute.h"

namespace Pellmoor::Splashfin {

// Typed readers over one row of a table (column name → cell text). Every
// problem is written to the log with a fixed text and the game goes on: a
// reader returns false only when an optional value is absent or empty (the
// field then holds the stated default) and true otherwise, also after an
// error was logged (the field is then left as it was unless stated).
//
// All of them are pure functions of their arguments apart from the log and
// the per-enum name tables, so they can be driven straight from a buffer of
// bytes.
class ParsingUtils {
public:
    ParsingUtils() = delete;

    using Data = std::map<std::string, std::string, std::less<>>;
    // A duration in 100-nanosecond ticks.
    using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

    // "true", "false", "yes", "no"; matched exactly, case included.
    static const std::map<std::string, bool, std::less<>>& booleanStrings();

    // The cell as it stands; a missing key is logged and gives "".
    static bool ReadString(const Data& data, std::string_view key, std::string& field);
    static bool ReadInt(const Data& data, std::string_view key, int& field, bool isOptional = false);
    static bool ReadFloat(const Data& data, std::string_view key, float& field, bool isOptional = false);
    static bool ReadBool(const Data& data, std::string_view key, bool& field, bool isOptional = false);
    static bool ReadTimeSpan(const Data& data, std::string_view key, TimeSpan& field, bool isOptional = false);
    // Comma-separated integers. A list with a piece that is not an integer
    // is logged as a bad integer and leaves the field as it was.
    static bool ReadIntArray(const Data& data, std::string_view key, std::vector<int>& field, bool isOptional = false);
    static bool ReadStringArray(const Data& data, std::string_view key, std::vector<std::string>& field,
                                bool isOptional = false);
    // By the member's table name; a name no member carries is logged and
    // gives the member with value 0.
    template <class T>
    static bool ReadEnum(const Data& data, std::string_view key, T& field);

    // A decimal integer with optional sign and surrounding white space;
    // trailing "%" signs are dropped (and reported through isPercent), the
    // number is not scaled.
    static bool ParseInt(std::string_view value, int& field, std::string_view key, bool& isPercent, bool isOptional);
    // A decimal number whose decimal mark may be "," or "."; no digit
    // grouping, no infinities or NaN.
    static bool ReadFloat(std::string_view value, float& field, std::string_view key, bool& isPercent,
                          bool isOptional);
    // "[-][d.]h:mm[:ss[.fffffff]]", or a whole number of days.
    static bool ParseTimeSpan(std::string_view value, TimeSpan& field, std::string_view key, bool isOptional);
    // The pieces of `data` between commas as integers ("%" around a piece is
    // dropped). False, with `out` untouched, when a piece is not an integer.
    static bool ReadIntArray(std::string_view data, std::vector<int>& out);

    template <class T>
    static T ParseEnum(std::string_view data);
    // As ParseEnum, without logging: false when no member carries the name.
    template <class T>
    static bool TryParseEnum(std::string_view data, T& out);
    // The table name of a member; a member without one is logged and gives "".
    template <class T>
    static std::string WriteEnum(T value);
    // Every member in declaration order.
    template <class T>
    static const std::vector<T>& GetEnumValues();

    // The log texts, for the readers' callers.
    static std::string MissingKeyMessage(std::string_view key);
    static std::string BadIntMessage(std::string_view key, std::string_view value);

    // The name tables of one enum, built once on first use.
    struct EnumNames {
        std::string typeName;
        std::vector<std::string> members;                // value → identifier
        std::vector<std::string> names;                  // value → table name ("" = none)
        std::map<std::string, int, std::less<>> values;  // table name → value
        int Find(std::string_view name) const;           // -1 when no member carries it
        std::string Write(int value) const;              // logs a member without a name
    };

private:
    static EnumNames BuildEnumNames(const Platform::EnumInfo& info, std::span<const NameAttribute> names);
    static int ParseEnumValue(const EnumNames& names, std::string_view data);  // logs; 0 when unknown
    static void LogMissingKey(std::string_view key);

    template <class T>
    static const EnumNames& NamesOf() {
        static const EnumNames names =
            BuildEnumNames(*PellmoorEnumInfo(static_cast<T*>(nullptr)), PellmoorTableNames(static_cast<T*>(nullptr)));
        return names;
    }
};

template <class T>
bool ParsingUtils::ReadEnum(const Data& data, std::string_view key, T& field) {
    auto it = data.find(key);
    if (it == data.end()) {
        LogMissingKey(key);
        field = static_cast<T>(ParseEnumValue(NamesOf<T>(), {}));
        return true;
    }
    field = static_cast<T>(ParseEnumValue(NamesOf<T>(), it->second));
    return true;
}

template <class T>
T ParsingUtils::ParseEnum(std::string_view data) {
    return static_cast<T>(ParseEnumValue(NamesOf<T>(), data));
}

template <class T>
bool ParsingUtils::TryParseEnum(std::string_view data, T& out) {
    int value = NamesOf<T>().Find(data);
    if (value < 0) return false;
    out = static_cast<T>(value);
    return true;
}

template <class T>
std::string ParsingUtils::WriteEnum(T value) {
    return NamesOf<T>().Write(static_cast<int>(value));
}

template <class T>
const std::vector<T>& ParsingUtils::GetEnumValues() {
    static const std::vector<T> values = [] {
        std::vector<T> v;
        for (size_t i = 0; i < NamesOf<T>().members.size(); ++i) v.push_back(static_cast<T>(i));
        return v;
    }();
    return values;
}

}  // namespace Pellmoor::Splashfin
