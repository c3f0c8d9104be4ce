// The stored id-list format and the match-time format. An id list read from
// any text writes back to text that reads as the same list; a time shows as
// digits and colons only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/StringUtils.h"

using Pellmoor::Splashfin::StringUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = StringUtils::StringToIntList(text);
    const std::string written = StringUtils::IntListToString(list);
    if (StringUtils::StringToIntList(written) != list) Pellmoor::Fuzz::Broken("an id list does not survive a round trip");

    if (size >= sizeof(int)) {
        int seconds = 0;
        std::memcpy(&seconds, data, sizeof seconds);
        for (char c : StringUtils::TimeToFormat(seconds))
            if (c != ':' && (c < '0' || c > '9')) Pellmoor::Fuzz::Broken("a time shows more than digits and colons");
        StringUtils::NumeralToRoman(seconds);
    }
    return 0;
}
