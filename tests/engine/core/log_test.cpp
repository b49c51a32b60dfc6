/*
 * Checks that a LogCapture records the level and text of lines logged during its lifetime.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(Log, CaptureSeesLevelsAndTextUntilItEnds) {
    Log::SetStderrEnabled(false);
    {
        LogCapture capture;
        Log::Info("alpha");
        Log::Error("beta broke");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "beta"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "alpha"));
        EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    }
    // The earlier lines are not carried over, so gamma is the single line here.
    LogCapture later;
    Log::Warning("gamma");
    EXPECT_EQ(later.lines().size(), 1u);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace ks
