/*
 * Checks the arithmetic and text formats behind the balance tables, without playing a match.
 * Hand-made rows go through Aggregate, and the level figures are compared with values worked out
 * by hand; Wilson, Percentile and Fixed are then tried at their edges. Last, match rows are
 * written as text and parsed back, since that text is what a worker hands over.
 */
#include <gtest/gtest.h>

#include "app/BalanceTable.h"

using namespace Pellmoor::Splashfin;
using Row = BalanceTable::MatchRow;
using Ending = BalanceTable::Ending;

namespace {
// Three ducks in every row give a fair share of 1/3, and coins simply repeat the power.
Row R(unsigned long long seed, int match, int level, int place, Ending ending, double seconds, int power,
      int toys = 300) {
    Row r;
    r.seed = seed;
    r.match = match;
    r.level = level;
    r.arena = "DMLevel_01";
    r.ducks = 3;
    r.toys = toys;
    r.place = place;
    r.power = power;
    r.coins = power;
    r.ending = ending;
    r.seconds = seconds;
    return r;
}

// Two seeds over two levels: seed 1 clears level 1 at once and level 2 on
// its second try; seed 2 needs two tries on level 1 (a time-out at place 2
// is not a win).
std::vector<Row> FixedTable() {
    return {R(1, 1, 1, 1, Ending::LastKill, 50, 100),    R(1, 2, 2, 3, Ending::KnockedOut, 3.0, 5),
            R(1, 3, 2, 1, Ending::TimeOut, 120, 400, 350), R(2, 1, 1, 2, Ending::TimeOut, 120, 80),
            R(2, 2, 1, 1, Ending::LastKill, 30, 60)};
}
}  // namespace

TEST(BalanceTable, AggregatesLevelsOfAFixedTable) {
    const auto levels = BalanceTable::Aggregate(FixedTable());
    ASSERT_EQ(levels.size(), 2u);
    const auto& one = levels[0];
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(one.matches, 3);
    EXPECT_EQ(one.wins, 2);
    EXPECT_NEAR(one.winRate.value, 2.0 / 3.0, 1e-9);
    // The bounds are the Wilson score interval with z = 1.96 for 2 wins in 3, which stays inside
    // 0..1 even for so few matches.
    EXPECT_NEAR(one.winRate.low, 0.2077, 1e-4);
    EXPECT_NEAR(one.winRate.high, 0.9385, 1e-4);
    EXPECT_NEAR(one.fairShare, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(one.meanPlace, 4.0 / 3.0, 1e-9);
    // Shares are indexed by ending: knocked out, last kill, time-out. Level 1 has none, two and
    // one of them.
    EXPECT_NEAR(one.endingShare[0], 0.0, 1e-9);
    EXPECT_NEAR(one.endingShare[1], 2.0 / 3.0, 1e-9);
    EXPECT_NEAR(one.endingShare[2], 1.0 / 3.0, 1e-9);
    // Seconds 30, 50, 120: linear between the closest ranks.
    EXPECT_NEAR(one.seconds.mean, 200.0 / 3.0, 1e-9);
    // The rank is p * (n - 1): 0.1 * 2 = 0.2 gives 30 + 0.2 * 20 = 34, and 0.9 * 2 = 1.8 gives 50
    // + 0.8 * 70 = 106.
    EXPECT_NEAR(one.seconds.p10, 34.0, 1e-9);
    EXPECT_NEAR(one.seconds.p50, 50.0, 1e-9);
    EXPECT_NEAR(one.seconds.p90, 106.0, 1e-9);
    EXPECT_EQ(one.earlyKnockOuts, 0);
    EXPECT_EQ(one.seedsCleared, 2);
    // Seed 1 needed one try and seed 2 needed two, so the mean is 1.5.
    EXPECT_NEAR(one.attemptsPerClear, 1.5, 1e-9);

    const auto& two = levels[1];
    EXPECT_EQ(two.matches, 2);
    EXPECT_EQ(two.earlyKnockOuts, 1);  // the knock-out at 3 s
    EXPECT_NEAR(two.earlyKnockOutShare, 0.5, 1e-9);
    EXPECT_EQ(two.overToys, 1);  // 400 power from 350 toys
    EXPECT_EQ(two.maxPower, 400);
    // Only seed 1 reaches level 2. Its second try ends by time-out at place 1, which counts as a
    // win.
    EXPECT_EQ(two.seedsCleared, 1);
    EXPECT_NEAR(two.attemptsPerClear, 2.0, 1e-9);
    EXPECT_EQ(BalanceTable::LevelLine(two).substr(0, 8), "2,2,1,0.");
}

TEST(BalanceTable, IntervalsAndPercentilesAtTheirEdges) {
    struct Case {
        int k, n;
        double low, high;
    } cases[] = {{0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0}, {5, 10, 0.2366, 0.7634}, {0, 0, 0.0, 0.0}};
    for (const Case& c : cases) {
        const auto s = BalanceTable::Wilson(c.k, c.n);
        EXPECT_NEAR(s.low, c.low, 1e-4) << c.k << "/" << c.n;
        EXPECT_NEAR(s.high, c.high, 1e-4) << c.k << "/" << c.n;
        EXPECT_LE(s.low, s.value);
        EXPECT_GE(s.high, s.value);
    }
    EXPECT_EQ(BalanceTable::Percentile({}, 0.5), 0.0);
    EXPECT_EQ(BalanceTable::Percentile({7.0}, 0.9), 7.0);
    EXPECT_EQ(BalanceTable::Percentile({1.0, 2.0, 3.0, 4.0, 5.0}, 0.0), 1.0);
    EXPECT_EQ(BalanceTable::Percentile({1.0, 2.0, 3.0, 4.0, 5.0}, 1.0), 5.0);
    EXPECT_TRUE(BalanceTable::Aggregate({}).empty());
    // A small negative number that rounds to zero must not keep its minus sign.
    EXPECT_EQ(BalanceTable::Fixed(-0.0001, 2), "0.00");
}

TEST(BalanceTable, MatchLinesReadBackAndRejectMalformedOnes) {
    Row r = R(42, 7, 12, 2, Ending::TimeOut, 120, 321);
    // The comma and quotes would split the row unless the writer escapes them and the parser
    // undoes it.
    r.arena = "Odd, \"name\"";
    r.upgrades = {1, 2, 3, 4};
    r.coinsHeld = 9999;
    Row back;
    ASSERT_TRUE(BalanceTable::ParseMatchLine(BalanceTable::MatchLine(r), back)) << BalanceTable::MatchLine(r);
    EXPECT_EQ(BalanceTable::MatchLine(back), BalanceTable::MatchLine(r));
    EXPECT_EQ(back.arena, r.arena);
    EXPECT_EQ(back.upgrades[3], 4);
    EXPECT_EQ(back.ending, Ending::TimeOut);
    const std::string good = BalanceTable::MatchLine(R(1, 1, 1, 1, Ending::LastKill, 10, 10));
    // In turn: empty, not a row, one field too many, cut short, and an ending word that does not
    // exist.
    for (const std::string& bad :
         {std::string(""), std::string("hello"), good + ",1", good.substr(0, good.size() - 2),
          std::string("1,1,1,A,3,300,1,10,0,sunk,10.00,10,0,0,0,0,0")})
        EXPECT_FALSE(BalanceTable::ParseMatchLine(bad, back)) << bad;
}
