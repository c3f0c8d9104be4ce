/*
 * Each reader fetches one key from the store and checks it. When the value fails, the reader works
 * out a replacement, logs both through Report and writes the replacement back before returning it.
 * A value that passes is returned as it is, with no log line and no write. ReadInt and ReadIdList
 * share one strict number parser, and nothing is remembered between calls except what the store
 * holds.
 */
#include "progress/ProfileRepair.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/StringUtils.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Utf8.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Never written by the game: tells "stored with another type" from "absent".
const std::string kNotAString = std::string("\x01not-a-string", 13);

// Succeeds only when the number fills the whole text: "12" passes, "12x" and "" fail. After a
// failure `out` may hold a partial number (12 for "12x"), so a caller must not use it.
bool ParseWhole(std::string_view text, long long& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && ptr == last;
}
}  // namespace

int ProfileRepair::SaturatingAdd(int value, int delta, int min, int max) {
    // The 64-bit sum is exact: INT_MAX + 1 is formed without wrapping and then clamped back to
    // INT_MAX. `min` must not exceed `max`.
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, min, max));
}

std::string ProfileRepair::Excerpt(std::string_view stored) {
    std::string shown;
    size_t count = 0;
    size_t i = 0;
    while (i < stored.size() && count < kExcerptLength) {
        // Decode moves `i` past the character it reads, so `count` counts characters while `i`
        // counts bytes.
        char32_t cp = Utf8::Decode(stored, i);
        if (Utf8::IsUnsafeInLabel(cp)) cp = U'?';
        Utf8::Append(shown, cp);
        ++count;
    }
    if (i < stored.size()) shown += "... (" + std::to_string(stored.size()) + " bytes)";
    return "'" + shown + "'";
}

void ProfileRepair::Report(const std::string& key, std::string_view stored, const std::string& became) {
    Log::Error("PlayerData: stored " + key + " " + Excerpt(stored) + " is not usable; it becomes " + became);
}

int ProfileRepair::ReadInt(const std::string& key, int defaultValue, int min, int max) {
    if (!_store.HasKey(key)) return defaultValue;
    // Two different defaults probe the type: equal answers mean a stored int, different ones mean
    // that each default came back. A single default could not tell a stored INT_MIN from a
    // mismatch.
    const int low = _store.GetInt(key, INT_MIN);
    const int high = _store.GetInt(key, INT_MAX);
    long long value = 0;
    std::string stored;
    if (low == high) {
        value = low;
        if (value >= min && value <= max) return low;
        stored = std::to_string(low);
    } else {
        stored = _store.GetString(key, kNotAString);
        if (stored == kNotAString) stored = "(a fraction)";
        if (!ParseWhole(stored, value)) value = defaultValue;
    }
    // The text "250" with a range of 0 to 100 becomes the int 100 here, and the default goes
    // through the same clamp.
    const int repaired = static_cast<int>(std::clamp<long long>(value, min, max));
    Report(key, stored, std::to_string(repaired));
    _store.SetInt(key, repaired);
    return repaired;
}

std::vector<int> ProfileRepair::ReadIdList(const std::string& key, const std::function<bool(int)>& keep,
                                           bool dropRepeats) {
    const std::string stored = _store.GetString(key, "");
    std::vector<int> ids;
    if (stored.empty()) return ids;
    std::set<int> seen;
    bool dropped = false;
    size_t start = 0;
    while (true) {
        const size_t end = stored.find('_', start);
        const std::string_view piece =
            std::string_view(stored).substr(start, end == std::string::npos ? std::string::npos : end - start);
        long long value = 0;
        // The repeat check comes last, so `seen` holds only ids that `keep` accepted. With
        // dropRepeats, "3__x_3" yields a single 3: the empty piece, the "x" and the second 3 each
        // mark the list for rewriting.
        if (ParseWhole(piece, value) && value >= INT_MIN && value <= INT_MAX && keep(static_cast<int>(value)) &&
            (!dropRepeats || seen.insert(static_cast<int>(value)).second))
            ids.push_back(static_cast<int>(value));
        else
            dropped = true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (dropped) {
        const std::string repaired = StringUtils::IntListToString(ids);
        Report(key, stored, Excerpt(repaired));
        _store.SetString(key, repaired);
    }
    return ids;
}

std::string ProfileRepair::ReadName(const std::string& key, const std::string& defaultValue) {
    const std::string stored = _store.GetString(key, defaultValue);
    std::string clean = Utf8::StripUnsafeInLabel(stored);
    if (clean == stored) return stored;
    if (clean.empty()) clean = defaultValue;
    Report(key, stored, Excerpt(clean));
    _store.SetString(key, clean);
    return clean;
}

}  // namespace Pellmoor::Splashfin
