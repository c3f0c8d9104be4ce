/*
 * Checks that a LogCapture records messages of either level, counts errors apart from plain info,
 * and that, with two captures nested, the inner one alone receives messages until it leaves scope.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Pellmoor::Platform;

TEST(Log, CaptureSeesBothLevelsAndRestores) {
    {
        LogCapture capture;
        Log::Info("hello");
        Log::Error("bad value");
        EXPECT_TRUE(capture.Contains("hello"));
        EXPECT_TRUE(capture.ContainsError("bad"));
        EXPECT_FALSE(capture.ContainsError("hello"));
        EXPECT_EQ(capture.ErrorCount(), 1u);
    }
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inner");
    }
    Log::Info("outer");
    EXPECT_FALSE(outer.Contains("inner"));
    EXPECT_TRUE(outer.Contains("outer"));
}
