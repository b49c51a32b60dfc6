/*
 * Checks that the keyboard component turns held keys and virtual axes into the hub's control
 * fields on every frame. The fixture puts the hub and the keyboard component on separate objects
 * in one world. A test sets keys or axes, steps the world so that the component reads them, and
 * then looks at the hub. Keys and axes stay as set until they are released or changed.
 */
#include "bike/keyboard_controls.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

class KeyboardControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Build([&](ks::World& w) {
            hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
            w.CreateObject("keyboard").AddComponent<keyboardControls>();
        });
    }
    // The step between press and release lets a frame see the key down. The step after the release
    // lets the next press count as a new one.
    void Tap(const char* key) {
        tw.Press(key);
        tw.Step();
        tw.Release(key);
        tw.Step();
    }

    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
};

// Dividing by 1.112 keeps the full forward axis at 0.8993, just under 0.9, so the boost is left to
// the 2 key. Negative values are braking and pass through unscaled.
TEST_F(KeyboardControlsTest, ThrottleAxisStaysBelowTheBoostUnlessTwoIsHeld) {
    struct Case {
        float axis;
        bool fullThrottleKey;
        float vertical;
        const char* why;
    };
    const Case cases[] = {
        {1.0f, false, 1.0f / 1.112f, "full axis: 0.8993, no boost"},
        {0.5f, false, 0.5f / 1.112f, "half axis scaled the same"},
        {-1.0f, false, -1.0f, "braking uses the axis unscaled"},
        {-0.4f, false, -0.4f, "partial brake unscaled"},
        {1.0f, true, 1.0f, "2 held: full throttle with boost"},
        {-1.0f, true, 1.0f, "2 wins over the brake axis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tw.input().SetVirtualAxis("Vertical", c.axis);
        if (c.fullThrottleKey) tw.Press("2");
        tw.Step();
        EXPECT_NEAR(hub->Vertical, c.vertical, 1e-6f);
        if (c.fullThrottleKey) tw.Release("2");
        // The cases share one world, so the axis and the key are put back before the next case
        // starts.
        tw.input().SetVirtualAxis("Vertical", 0.0f);
        tw.Step();
    }
    EXPECT_LT(1.0f / 1.112f, 0.9f);
}

TEST_F(KeyboardControlsTest, SteeringFollowsTheAxis) {
    tw.input().SetVirtualAxis("Horizontal", -0.75f);
    tw.Step();
    EXPECT_FLOAT_EQ(hub->Horizontal, -0.75f);
}

TEST_F(KeyboardControlsTest, WeightShiftsBuildUpPerFrameAndSnapBack) {
    struct Case {
        const char* key;
        // A pointer to member lets one loop check both hub fields, with the sign telling which key
        // of the pair is held.
        float controlHub::*field;
        float sign;
    };
    const Case cases[] = {
        {"F", &controlHub::VerticalMassShift, 1.0f},
        {"V", &controlHub::VerticalMassShift, -1.0f},
        {"E", &controlHub::HorizontalMassShift, 1.0f},
        {"Q", &controlHub::HorizontalMassShift, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tw.Press(c.key);
        tw.Step();
        EXPECT_NEAR((*hub).*c.field, 0.1f * c.sign, 1e-6f);
        tw.Step(2);
        EXPECT_NEAR((*hub).*c.field, 0.3f * c.sign, 1e-5f);
        // With the 1 and 2 frames before, this makes 12. Uncapped steps of 0.1 would have reached
        // 1.2.
        tw.Step(9);
        EXPECT_FLOAT_EQ((*hub).*c.field, c.sign) << "12 frames: capped at 1";
        tw.Release(c.key);
        tw.Step();
        EXPECT_FLOAT_EQ((*hub).*c.field, 0.0f) << "released: 0 at once";
    }
}

TEST_F(KeyboardControlsTest, BothKeysOfAPairCancelWithoutResetting) {
    tw.Press("F");
    tw.Step(3);
    tw.Press("V");
    // With both keys held, +0.1 and -0.1 cancel on each frame, so the 0.3 from the first three
    // frames stays. The snap to 0 needs both keys up.
    tw.Step(4);
    EXPECT_NEAR(hub->VerticalMassShift, 0.3f, 1e-5f);
}

TEST_F(KeyboardControlsTest, ZTogglesTheAidOncePerPress) {
    tw.Press("Z");
    tw.Step(5);
    EXPECT_TRUE(hub->ESPMode) << "held for several frames: one toggle";
    // The release must be seen by a frame of its own; otherwise the tap that follows would not be
    // a fresh press.
    tw.Release("Z");
    tw.Step();
    Tap("Z");
    EXPECT_FALSE(hub->ESPMode);
}

TEST_F(KeyboardControlsTest, BrakeAndRestartFlagsFollowTheKeysHeld) {
    tw.Press("X");
    tw.Press("R");
    tw.Press("Right Shift");
    tw.Step();
    EXPECT_TRUE(hub->rearBrakeOn);
    EXPECT_TRUE(hub->restartBike);
    EXPECT_TRUE(hub->fullRestartBike);
    tw.Step(3);
    EXPECT_TRUE(hub->restartBike && hub->fullRestartBike) << "a full restart for as long as both are held";
    tw.Release("X");
    tw.Release("R");
    tw.Release("Right Shift");
    tw.Step();
    EXPECT_FALSE(hub->rearBrakeOn || hub->restartBike || hub->fullRestartBike);
}

TEST_F(KeyboardControlsTest, OverridesOtherWritersEveryFrameButNeverTouchesReverse) {
    hub->Vertical = -0.95f;
    hub->rearBrakeOn = true;
    // The reverse flag is a request that the bike clears itself once it has engaged reverse, so
    // the keyboard must leave it alone. The throttle and brake are rewritten from the idle keys
    // within one step.
    hub->reverse = true;
    tw.Step();
    EXPECT_FLOAT_EQ(hub->Vertical, 0.0f);
    EXPECT_FALSE(hub->rearBrakeOn);
    EXPECT_TRUE(hub->reverse);
}

// The error names the object that was looked for, and three frames must not repeat it.
TEST(KeyboardControls, WithoutAHubSaysSoOnce) {
    ks::test::TestWorld tw;
    tw.Build([](ks::World& w) { w.CreateObject("keyboard").AddComponent<keyboardControls>(); });
    tw.Step(3);
    EXPECT_EQ(tw.log().Count(ks::LogLevel::Error), 1) << tw.Problems();
    EXPECT_TRUE(tw.log().Contains("gameScenario"));
}

}  // namespace
}  // namespace kickstand
