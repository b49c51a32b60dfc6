// Dynamic render scale: frames over budget for a second step the scale down, to no lower than its
// floor; frames well under budget for two seconds step it back up; near the budget it holds.

#include "engine/render/render_scale.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

/// Feeds frames of this many milliseconds for this many seconds of frames.
float Feed(DynamicRenderScale& s, double frameMs, double seconds) {
    float scale = s.scale();
    const double frameSeconds = std::max(frameMs, 1000.0 / 60.0) / 1000.0;
    for (double t = 0.0; t < seconds; t += frameSeconds) scale = s.Update(frameMs);
    return scale;
}

TEST(DynamicRenderScale, StepsDownUnderSlowFramesAndBackUpWhenTheyAreFastAgain) {
    DynamicRenderScale s;
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_FLOAT_EQ(Feed(s, 30.0, 0.9), 1.0f) << "less than a second over budget: no change yet";
    EXPECT_NEAR(Feed(s, 30.0, 0.2), 0.9f, 1e-5f) << "a second over budget: one step down";
    EXPECT_NEAR(Feed(s, 30.0, 10.0), 0.6f, 1e-5f) << "never below the floor";
    EXPECT_NEAR(Feed(s, 15.0, 5.0), 0.6f, 1e-5f) << "just under budget: holds";
    EXPECT_NEAR(Feed(s, 6.0, 2.1), 0.7f, 1e-5f) << "well under budget for two seconds: one step up";
    EXPECT_NEAR(Feed(s, 6.0, 30.0), 1.0f, 1e-5f) << "never above the ceiling";
}

TEST(DynamicRenderScale, OneSlowFrameAmongFastOnesChangesNothing) {
    DynamicRenderScale s;
    for (int i = 0; i < 600; ++i) EXPECT_FLOAT_EQ(s.Update(i % 30 == 0 ? 80.0 : 10.0), 1.0f) << i;
}

TEST(DynamicRenderScale, ResetClampsToTheRange) {
    DynamicRenderScale::Settings settings;
    settings.maxScale = 0.9f;
    DynamicRenderScale s(settings);
    EXPECT_FLOAT_EQ(s.scale(), 0.9f);
    s.Reset(0.2f);
    EXPECT_FLOAT_EQ(s.scale(), 0.6f);
}

}  // namespace
}  // namespace ks
