/*
 * Turns match records into per-level statistics and moves both through CSV text. Aggregate groups
 * rows by level in one pass, then finishes each group with Wilson for the win rate and SpreadOf,
 * which relies on Percentile, for the distributions. MatchLine and ParseMatchLine are inverses
 * that depend on the column order of MatchesHeader, as LevelLine depends on LevelsHeader, so a
 * column must change in all of its places together. Nothing is kept between calls.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace Pellmoor::Splashfin {

namespace {
constexpr double kZ = 1.96;  // 95 % two-sided

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The whole text must be the number: from_chars stops at the x of "12x", so the end pointer
    // check refuses it. By then out already holds 12, so callers must not use it after a false
    // result.
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits one CSV line; a field may be quoted ("a,b", with "" for a quote).
std::vector<std::string> SplitCsv(const std::string& line) {
    // Starting with one empty field makes an empty line one field and "a," two, so the field count
    // is the number of unquoted commas plus one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Look ahead for a doubled quote before treating this one as the closing quote; the
            // extra step of i keeps the second quote from being read again.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Quotes only when the text needs it: a"b becomes "a""b". Line breaks turn into spaces because a
// record has to stay on one line for ParseMatchLine, so they do not survive a round trip.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return out + "\"";
}
}  // namespace

// With two decimals the zero threshold is 0.005, so -0.004 gives 0.00 and not -0.00. NaN and
// infinity are also written as zero.
std::string BalanceTable::Fixed(double value, int decimals) {
    // A value that rounds to zero is written without a sign.
    if (!std::isfinite(value) || std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The interval stays useful at the extremes, where a plain normal one would shrink to nothing: 0
// wins of 10 gives a value of 0 with a range of 0 to about 0.278. No trials gives all zeros.
BalanceTable::Share BalanceTable::Wilson(int successes, int trials) {
    Share s;
    if (trials <= 0) return s;
    const double n = trials;
    // Clamping keeps p within 0 to 1, so the square root below never gets a negative argument.
    const double p = double(std::clamp(successes, 0, trials)) / n;
    const double z2 = kZ * kZ;
    const double denominator = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = kZ * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / denominator;
    s.value = p;
    // Rounding can carry a bound slightly past 0 or 1, hence the limits.
    s.low = std::max(0.0, centre - half);
    s.high = std::min(1.0, centre + half);
    return s;
}

// For 10, 20, 30, 40 and p = 0.9 the rank is 2.7, so the result lies 0.7 of the way from 30 to 40,
// which is 37. The sample must already be in ascending order; this is not checked.
double BalanceTable::Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    p = std::clamp(p, 0.0, 1.0);
    const double rank = p * double(sorted.size() - 1);
    const size_t below = size_t(std::floor(rank));
    // At p = 1 the lower index is already the last one, and the limit stops the upper index from
    // running past the end.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = rank - double(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
}

// Takes its own vector because it sorts it, which Percentile requires; a caller done with its data
// can move it in. An empty sample gives zeros.
BalanceTable::Spread BalanceTable::SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / double(values.size());
    s.p10 = Percentile(values, 0.1);
    s.p50 = Percentile(values, 0.5);
    s.p90 = Percentile(values, 0.9);
    return s;
}

std::vector<BalanceTable::LevelStats> BalanceTable::Aggregate(const std::vector<MatchRow>& rows) {
    struct Work {
        LevelStats stats;
        double placeSum = 0, fairSum = 0;
        std::array<int, kEndings> endings{};
        std::vector<double> seconds, power, coins;
        // Per seed: matches played here, and whether one of them won.
        std::map<unsigned long long, std::pair<int, bool>> seeds;
    };
    // The ordered map yields the levels in ascending order. An entry exists only once a row has
    // reached it, so the divisions by the match count further down never divide by zero.
    std::map<int, Work> byLevel;
    for (const MatchRow& r : rows) {
        Work& w = byLevel[r.level];
        w.stats.level = r.level;
        w.stats.matches++;
        if (r.Won()) w.stats.wins++;
        w.placeSum += r.place;
        // Averages the chance per match, since the number of ducks may vary within a level:
        // matches with 4 and 5 ducks give (0.25 + 0.2) / 2 = 0.225.
        w.fairSum += r.ducks > 0 ? 1.0 / r.ducks : 0.0;
        // The ending's numeric value is the array index, so a row must hold one of the three
        // enumerators.
        w.endings[size_t(r.ending)]++;
        w.seconds.push_back(r.seconds);
        w.power.push_back(r.power);
        w.coins.push_back(r.coins);
        // The limit is exclusive: a knock-out at exactly 5.0 seconds does not count.
        if (r.ending == Ending::KnockedOut && r.seconds < kEarlyKnockOutSeconds) w.stats.earlyKnockOuts++;
        if (r.toys > 0 && r.power > r.toys) w.stats.overToys++;
        w.stats.maxPower = std::max(w.stats.maxPower, r.power);
        auto& seed = w.seeds[r.seed];
        seed.first++;
        seed.second = seed.second || r.Won();
    }
    std::vector<LevelStats> out;
    out.reserve(byLevel.size());
    for (auto& [level, w] : byLevel) {
        LevelStats s = w.stats;
        const double n = s.matches;
        s.winRate = Wilson(s.wins, s.matches);
        s.fairShare = w.fairSum / n;
        s.meanPlace = w.placeSum / n;
        for (int e = 0; e < kEndings; ++e) s.endingShare[size_t(e)] = w.endings[size_t(e)] / n;
        // The columns are moved out and are spent after this; the counts were copied into s above,
        // and the seeds map is still intact for the loop below.
        s.seconds = SpreadOf(std::move(w.seconds));
        s.power = SpreadOf(std::move(w.power));
        s.coins = SpreadOf(std::move(w.coins));
        s.earlyKnockOutShare = s.earlyKnockOuts / n;
        int attempts = 0;
        for (const auto& [seed, played] : w.seeds) {
            // Seeds that never won here are left out of the average. If two seeds cleared the
            // level in 3 matches and 1 match and a third lost 5, the result is 4 / 2 = 2.
            if (!played.second) continue;
            s.seedsCleared++;
            attempts += played.first;
        }
        s.attemptsPerClear = s.seedsCleared > 0 ? double(attempts) / s.seedsCleared : 0.0;
        out.push_back(s);
    }
    return out;
}

const char* BalanceTable::EndingName(Ending e) {
    switch (e) {
        case Ending::KnockedOut: return "knocked out";
        case Ending::LastKill: return "last kill";
        case Ending::TimeOut: return "time out";
    }
    return "?";
}

// Compares against EndingName, so the spelling lives in one place. A new ending must be added to
// this list to be readable; out stays untouched when nothing matches.
bool BalanceTable::ParseEnding(const std::string& text, Ending& out) {
    for (Ending e : {Ending::KnockedOut, Ending::LastKill, Ending::TimeOut})
        if (text == EndingName(e)) {
            out = e;
            return true;
        }
    return false;
}

std::string BalanceTable::MatchesHeader() {
    return "seed,match,level,arena,ducks,toys,place,power,kills,ending,seconds,coins,"
           "upgrade_0,upgrade_1,upgrade_2,upgrade_3,coins_held";
}

// The arena is the only free text and so the only field that may need quoting. Seconds are rounded
// to two decimals, and the caller adds the line break.
std::string BalanceTable::MatchLine(const MatchRow& r) {
    std::string line = std::to_string(r.seed) + "," + std::to_string(r.match) + "," + std::to_string(r.level) + "," +
                       CsvField(r.arena) + "," + std::to_string(r.ducks) + "," + std::to_string(r.toys) + "," +
                       std::to_string(r.place) + "," + std::to_string(r.power) + "," + std::to_string(r.kills) + "," +
                       EndingName(r.ending) + "," + Fixed(r.seconds, 2) + "," + std::to_string(r.coins);
    for (int u : r.upgrades) line += "," + std::to_string(u);
    return line + "," + std::to_string(r.coinsHeld);
}

bool BalanceTable::ParseMatchLine(const std::string& line, MatchRow& r) {
    const std::vector<std::string> f = SplitCsv(line);
    // Twelve leading columns, four upgrades and the coins held make 17; changing kUpgrades means
    // changing this number, the header and the index of the last field.
    if (f.size() != 17) return false;
    bool ok = ParseNumber(f[0], r.seed) && ParseNumber(f[1], r.match) && ParseNumber(f[2], r.level) &&
              ParseNumber(f[4], r.ducks) && ParseNumber(f[5], r.toys) && ParseNumber(f[6], r.place) &&
              ParseNumber(f[7], r.power) && ParseNumber(f[8], r.kills) && ParseEnding(f[9], r.ending) &&
              ParseNumber(f[10], r.seconds) && ParseNumber(f[11], r.coins) && ParseNumber(f[16], r.coinsHeld);
    for (int i = 0; ok && i < kUpgrades; ++i) ok = ParseNumber(f[size_t(12 + i)], r.upgrades[size_t(i)]);
    r.arena = f[3];
    // from_chars accepts "inf" and "nan" for a double, so the finite check is what keeps them out
    // of the statistics.
    return ok && std::isfinite(r.seconds);
}

std::string BalanceTable::LevelsHeader() {
    return "level,matches,wins,win_rate,win_rate_low95,win_rate_high95,fair_share,mean_place,"
           "knocked_out,last_kill,time_out,"
           "seconds_mean,seconds_p10,seconds_p50,seconds_p90,"
           "power_mean,power_p10,power_p50,power_p90,power_max,"
           "coins_mean,coins_p10,coins_p50,coins_p90,"
           "knocked_out_5s,knocked_out_5s_share,over_toys,seeds_cleared,attempts_per_clear";
}

// The ending shares are written by index and must follow the header's order: knocked out, last
// kill, time out. Shares are fractions from 0 to 1, not percentages.
std::string BalanceTable::LevelLine(const LevelStats& s) {
    auto spread = [](const Spread& x, int d) {
        return Fixed(x.mean, d) + "," + Fixed(x.p10, d) + "," + Fixed(x.p50, d) + "," + Fixed(x.p90, d);
    };
    return std::to_string(s.level) + "," + std::to_string(s.matches) + "," + std::to_string(s.wins) + "," +
           Fixed(s.winRate.value, 4) + "," + Fixed(s.winRate.low, 4) + "," + Fixed(s.winRate.high, 4) + "," +
           Fixed(s.fairShare, 4) + "," + Fixed(s.meanPlace, 2) + "," + Fixed(s.endingShare[0], 4) + "," +
           Fixed(s.endingShare[1], 4) + "," + Fixed(s.endingShare[2], 4) + "," + spread(s.seconds, 2) + "," +
           spread(s.power, 1) + "," + std::to_string(s.maxPower) + "," + spread(s.coins, 1) + "," +
           std::to_string(s.earlyKnockOuts) + "," + Fixed(s.earlyKnockOutShare, 4) + "," +
           std::to_string(s.overToys) + "," + std::to_string(s.seedsCleared) + "," + Fixed(s.attemptsPerClear, 2);
}

}  // namespace Pellmoor::Splashfin
