#pragma once
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Platform {
class KeyValueStore;
}

namespace Pellmoor::Splashfin {

// Reads the profile's stored values when it loads and mends what an edited or
// damaged file can hold: numbers outside their sane range, numbers stored as
// text (or as text that is no number at all), id lists with pieces that are
// not ids, names with control characters. Each mended key is logged once, with
// a short excerpt of what was stored (a stored value can be megabytes), and
// the mended value is written back, so the next load finds it clean and says
// nothing.
class ProfileRepair {
public:
    // The highest value a counter (matches, wins, attempts, adverts, ...) takes:
    // far beyond any real play, and far enough below the 32-bit limit that the
    // sums the game forms from a counter never wrap.
    static constexpr int kCountLimit = 1'000'000'000;
    // How much of a stored value a log line quotes.
    static constexpr size_t kExcerptLength = 40;

    explicit ProfileRepair(Platform::KeyValueStore& store) : _store(store) {}

    // The number stored under `key`, or `defaultValue` when there is none. A
    // number outside [min, max] is clamped; a number stored as decimal text is
    // taken as that number; anything else stored there gives the default.
    int ReadInt(const std::string& key, int defaultValue, int min, int max);
    // The underscore-joined ids stored under `key`: pieces that are not whole
    // numbers or that `keep` refuses are dropped, and so are repeats when
    // `dropRepeats` is set.
    std::vector<int> ReadIdList(const std::string& key, const std::function<bool(int)>& keep, bool dropRepeats);
    // The text stored under `key` without control characters and
    // bidirectional overrides; `defaultValue` when none (or nothing) is left.
    std::string ReadName(const std::string& key, const std::string& defaultValue);

    // value + delta, held at min or max instead of wrapping.
    static int SaturatingAdd(int value, int delta, int min = INT_MIN, int max = INT_MAX);
    // The first kExcerptLength characters of a stored value, controls shown
    // as '?', with its length when it was cut.
    static std::string Excerpt(std::string_view stored);

private:
    void Report(const std::string& key, std::string_view stored, const std::string& became);

    Platform::KeyValueStore& _store;
};

}  // namespace Pellmoor::Splashfin
