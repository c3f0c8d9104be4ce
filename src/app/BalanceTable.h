#pragma once
#include <array>
#include <string>
#include <vector>

namespace Pellmoor::Splashfin {

// The numbers of a balance report: one row per simulated match, and what a
// designer reads off them per level. Pure arithmetic on plain records (no
// engine, no files), so the statistics can be checked on a small fixed table.
class BalanceTable {
public:
    enum class Ending { KnockedOut = 0, LastKill = 1, TimeOut = 2 };
    static constexpr int kEndings = 3;
    static constexpr int kUpgrades = 4;
    // A knock-out of the player this early counts as a spawn kill.
    static constexpr double kEarlyKnockOutSeconds = 5.0;

    // One match, as matches.csv holds it.
    struct MatchRow {
        unsigned long long seed = 0;
        int match = 0;        // 1-based within its seed
        int level = 0;        // the level number played
        std::string arena;    // the level template's name
        int ducks = 0;        // agents at the start, the player included
        int toys = 0;         // toys laid out in the arena
        int place = 0;        // 1 is a win
        int power = 0;        // the player's power when the match ended
        int kills = 0;
        Ending ending = Ending::KnockedOut;
        double seconds = 0;   // match time, start to end
        int coins = 0;        // coins the match paid
        std::array<int, kUpgrades> upgrades{};  // upgrade levels after the match
        int coinsHeld = 0;    // the profile's coins after the match

        bool Won() const { return place == 1; }
    };

    // A share with its 95 % Wilson score interval.
    struct Share {
        double value = 0, low = 0, high = 0;
    };

    // Mean and 10/50/90th percentiles of one column.
    struct Spread {
        double mean = 0, p10 = 0, p50 = 0, p90 = 0;
    };

    // One level, as levels.csv holds it.
    struct LevelStats {
        int level = 0;
        int matches = 0;
        int wins = 0;
        Share winRate;
        double fairShare = 0;     // 1 / ducks (mean over the level's matches)
        double meanPlace = 0;
        std::array<double, kEndings> endingShare{};
        Spread seconds, power, coins;
        int earlyKnockOuts = 0;   // knocked out within kEarlyKnockOutSeconds
        double earlyKnockOutShare = 0;
        int overToys = 0;         // matches that ended with more power than the arena's toys
        int maxPower = 0;
        int seedsCleared = 0;     // seeds that won this level
        double attemptsPerClear = 0;  // matches played here per seed that cleared it (0: none cleared)
    };

    // Rows in the order given; levels ascending.
    static std::vector<LevelStats> Aggregate(const std::vector<MatchRow>& rows);

    // The Wilson score interval of `successes` out of `trials` at z = 1.96.
    static Share Wilson(int successes, int trials);
    // Linear interpolation between the closest ranks of a sorted sample
    // (p in 0 … 1); 0 for an empty sample.
    static double Percentile(const std::vector<double>& sorted, double p);
    static Spread SpreadOf(std::vector<double> values);

    static const char* EndingName(Ending e);
    static bool ParseEnding(const std::string& text, Ending& out);

    static std::string MatchesHeader();
    static std::string MatchLine(const MatchRow& row);
    // Reads one line of MatchLine; false (row unspecified) when malformed.
    static bool ParseMatchLine(const std::string& line, MatchRow& out);

    static std::string LevelsHeader();
    static std::string LevelLine(const LevelStats& level);

    // Numbers as the report writes them: fixed decimals, no locale.
    static std::string Fixed(double value, int decimals);
};

}  // namespace Pellmoor::Splashfin
