// The chase camera's steps: field of view under throttle and brake, heading through north, the
// height's closing rate and the roll taken from the bike.

#include <gtest/gtest.h>

#include "rider/cameras/chase_camera_steps.h"

namespace kickstand {
namespace {

namespace Steps = ChaseCameraSteps;

// Repeats the field of view step, feeding each result into the next frame as the camera does. The
// steps under test take their numbers as arguments and return the next value, so no world or
// camera is needed and previous values are passed in by hand. Most checks are tables of one call
// each; this helper serves the cases where the view has to build up or settle over many frames.
float RunFov(float fov, float vertical, float dt, int frames) {
    for (int i = 0; i < frames; ++i) fov = Steps::FieldOfView(fov, vertical, dt);
    return fov;
}

TEST(ChaseCameraFieldOfView, ThrottleWidensTo85MinusAStepAndBrakingNarrowsTo50PlusAStep) {
    const float dt = 0.02f;
    EXPECT_NEAR(RunFov(60.0f, 1.0f, dt, 50), 70.0f, 1e-3f) << "full throttle from 60: +20 −10 per second";
    // 500 frames are 10 s, four times what 60 to 85 needs. At rest a frame goes 84.8 + 0.4 = 85.2,
    // is clamped to 85 and pulled back by 0.2 to 84.8, so the clamp has to come between the
    // throttle and the pull.
    const float wide = RunFov(60.0f, 1.0f, dt, 500);
    EXPECT_NEAR(wide, 85.0f - 10.0f * dt, 1e-4f) << "clamped at 85, then pulled back by one step";
    EXPECT_NEAR(Steps::FieldOfView(wide, 1.0f, dt), wide, 1e-4f) << "settled";

    EXPECT_NEAR(RunFov(wide, -1.0f, dt, 25), wide - 15.0f, 1e-3f) << "full brake above 60: −30 per second";
    // The last frame goes 50.2 − 0.4 = 49.8, is clamped to 50 and pulled up to 50.2. Hence the
    // wide tolerance of 0.25 around 50.
    const float afterSixty = RunFov(60.0f - 1e-4f, -1.0f, dt, 50);
    EXPECT_NEAR(afterSixty, 50.0f, 0.25f) << "below 60 the pull back makes it −10 per second";
    EXPECT_NEAR(RunFov(60.0f - 1e-4f, -1.0f, dt, 25), 55.0f, 1e-3f);
    const float narrow = RunFov(wide, -1.0f, dt, 500);
    EXPECT_NEAR(narrow, 50.0f + 10.0f * dt, 1e-4f) << "clamped at 50, then pulled up by one step";
}

TEST(ChaseCameraFieldOfView, CoastingDriftsBackTowards60WithoutSnapping) {
    struct Case {
        float start, dt, expected;
        const char* why;
    };
    // The clamp comes before the pull, so 40 gives 50 + 1 = 51 and not 50. The upward pull comes
    // before the downward one, which is what makes 59.9 go to 60.1 and back.
    const Case cases[] = {
        {70.0f, 0.1f, 69.0f, "above 60: −10 per second"},
        {55.0f, 0.1f, 56.0f, "below 60: +10 per second"},
        {59.9f, 0.02f, 59.9f, "just below 60 both pulls act: +0.2 takes it over 60, then −0.2"},
        {60.0f, 0.02f, 60.0f, "exactly 60 stays"},
        {40.0f, 0.1f, 51.0f, "below the range: held at 50, then +1"},
        {95.0f, 0.1f, 84.0f, "above the range: held at 85, then −1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Steps::FieldOfView(c.start, 0.0f, c.dt), c.expected, 1e-4f);
    }
}

TEST(ChaseCameraHeading, TurnsTheShorterWayByTheFractionThreeDt) {
    struct Case {
        float target, camera, dt, expected;
        const char* why;
    };
    // Results are compared as plain numbers, not wrapped into 0…360: the gap of 190 becomes −170
    // and the answer is −51, not 309. For 740 the whole turns drop out, leaving 20 × 0.3 = 6.
    const Case cases[] = {
        {350.0f, 10.0f, 0.02f, 10.0f - 20.0f * 0.06f, "through 0, not the long way"},
        {10.0f, 350.0f, 0.02f, 350.0f + 20.0f * 0.06f, "through 0 the other way"},
        {190.0f, 0.0f, 0.1f, -170.0f * 0.3f, "a gap past 180 turns backwards"},
        {180.0f, 0.0f, 0.1f, 180.0f * 0.3f, "exactly 180 turns forwards"},
        {90.0f, 0.0f, 0.5f, 90.0f, "3 × dt above 1 closes the whole gap and no more"},
        {45.0f, -30.0f, 0.1f, -30.0f + 75.0f * 0.3f, "a heading outside 0…360 still takes the short way"},
        {720.0f + 20.0f, 0.0f, 0.1f, 6.0f, "whole turns in the gap do not count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Steps::Heading(c.target, c.camera, c.dt), c.expected, 1e-3f);
    }
}

TEST(ChaseCameraHeight, ClosesTheGapByKTimesDtAtMostAll) {
    struct Case {
        float k, dt, expected;
        const char* why;
    };
    // All rows close a gap of 2, from 1 to 3. 100 × 0.005 = 0.5 covers half of it and ends at 2;
    // 1000 × 0.005 = 5 is capped at 1 and ends at 3 without overshooting.
    const Case cases[] = {
        {100.0f, 0.02f, 3.0f, "second set-up at the fixed step: the whole gap in one frame"},
        {100.0f, 0.005f, 2.0f, "second set-up at 200 frames per second: half the gap"},
        {1000.0f, 0.005f, 3.0f, "main set-up at 200 frames per second: the whole gap"},
        {1000.0f, 0.0005f, 2.0f, "main set-up at 2000 frames per second: half the gap"},
        {100.0f, 0.0f, 1.0f, "a frame of no time leaves the height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Steps::Height(1.0f, 3.0f, c.k, c.dt), c.expected, 1e-5f);
    }
}

TEST(ChaseCameraRoll, ATenthOfTheBikesRollTheShortWayAndUprightKeepsThePrevious) {
    struct Case {
        float targetRoll, previous, expected;
        const char* why;
    };
    // Angles past 180 count as negative: 330 is −30 and gives −3, 181 is −179 and gives −17.9. So
    // the roll flips sign across 180, and at exactly 0 or 180, where neither side applies, the
    // previous value is returned undivided.
    const Case cases[] = {
        {30.0f, 7.0f, 3.0f, "leaning one way"},
        {330.0f, 7.0f, -3.0f, "leaning the other way"},
        {0.0f, 7.0f, 7.0f, "exactly upright keeps the previous roll"},
        {180.0f, -2.0f, -2.0f, "exactly upside down keeps it too"},
        {179.0f, 0.0f, 17.9f, "just short of upside down"},
        {181.0f, 0.0f, -17.9f, "just past it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Steps::Roll(c.targetRoll, c.previous), c.expected, 1e-4f);
    }
}

}  // namespace
}  // namespace kickstand
