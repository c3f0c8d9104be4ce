#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using namespace Pellmoor::Splashfin;

// The game clock can be shifted by whole or part hours either way, within a
// century; anything else is refused with a message, and --help names it.
TEST(CommandLine, ClockOffsetHours) {
    for (auto [text, hours] : std::vector<std::pair<const char*, double>>{{"25", 25.0}, {"-1.5", -1.5}, {"0", 0.0}}) {
        CommandLine c;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse({"--clock-offset-hours", text}, c, error)) << text << ": " << error;
        EXPECT_EQ(c.clockOffsetHours, hours) << text;
    }
    for (const char* bad : {"x", "", "1e9", "-900000", "nan", "inf", "2h"}) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--clock-offset-hours", bad}, c, error)) << bad;
        EXPECT_NE(error.find("--clock-offset-hours"), std::string::npos) << bad;
    }
    CommandLine c;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--clock-offset-hours"}, c, error));
    EXPECT_NE(CommandLine::Usage().find("--clock-offset-hours H"), std::string::npos);
}
