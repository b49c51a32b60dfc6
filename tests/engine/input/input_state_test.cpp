/*
 * Feeds scripted input events to an InputState frame by frame and checks what can be read back:
 * axes, key and button edges, touches, mouse movement and gamepad sticks. The tests all run on the
 * InputFrames fixture, and the using aliases give that one class several suite names. A frame is
 * BeginFrame, then the events, then UpdateAxes; results are read after that, before the next frame
 * ends the edges. Gtest builds a new fixture for each test, so held keys carry over between the
 * frames of a test but not between tests.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "input_frames.h"

namespace ks {
namespace {

using AxisSmoothing = InputFrames;

TEST_F(AxisSmoothing, KeysEaseTowardsTheTargetAndSnapWhenReversed) {
    struct Step {
        std::vector<InputEvent> events;  // applied in the first of the frames
        int frames;
        float horizontal;
        float raw;
        const char* why;
    };
    // The steps are one continuous run, so changing a row changes what the later rows should
    // expect. One frame moves the axis by 3 * 0.02 = 0.06: 5 frames give 0.3, and 15 more would
    // give 1.2, which is capped at 1. With both directions held the target is 0, so three frames
    // bring -0.3 back to -0.12; D then snaps it to 0 and two frames give 0.12.
    const Step steps[] = {
        {{Press("Right")}, 5, 0.3f, 1.0f, "sensitivity 3/s: 5 frames of 0.02 s"},
        {{}, 15, 1.0f, 1.0f, "held: stops at 1"},
        {{Release("Right")}, 5, 0.7f, 0.0f, "released: gravity 3/s back towards 0"},
        {{}, 15, 0.0f, 0.0f, "stops at 0, does not swing past"},
        {{Press("Right")}, 5, 0.3f, 1.0f, "pressed again"},
        {{Release("Right"), Press("Left")}, 1, -0.06f, -1.0f, "reversed: snaps to 0, then moves one step"},
        {{}, 4, -0.3f, -1.0f, "goes on negative"},
        {{Press("Right")}, 3, -0.12f, 0.0f, "both directions held: no target, gravity"},
        {{Release("Left"), Release("Right"), Press("D")}, 2, 0.12f, 1.0f, "D steers like Right, snapping"},
        {{Release("D"), Press("A")}, 1, -0.06f, -1.0f, "A steers like Left"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        // Only the first frame of a step carries its events; the rest are run empty by Frames,
        // which for a step of 1 frame adds none.
        state.BeginFrame(kDt);
        for (const InputEvent& e : s.events) state.Apply(e);
        state.UpdateAxes(kDt);
        Frames(s.frames - 1);
        // The smoothed value is a sum of float steps and needs a tolerance, while keys alone make
        // the raw one exactly -1, 0 or 1.
        EXPECT_NEAR(state.GetAxis("Horizontal"), s.horizontal, 1e-5f);
        EXPECT_EQ(state.GetAxisRaw("Horizontal"), s.raw);
    }
}

TEST_F(AxisSmoothing, VerticalUsesUpDownAndWS) {
    Frame({Press("W")});
    EXPECT_EQ(state.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(state.GetAxis("Vertical"), 0.06f, 1e-6f);
    Frame({Release("W"), Press("Down")});
    EXPECT_EQ(state.GetAxisRaw("Vertical"), -1.0f);
    Frame({Release("Down"), Press("Up")});
    EXPECT_EQ(state.GetAxisRaw("Vertical"), 1.0f);
    Frame({Release("Up"), Press("S")});
    EXPECT_EQ(state.GetAxisRaw("Vertical"), -1.0f);
    EXPECT_EQ(state.GetAxisRaw("Horizontal"), 0.0f) << "the axes do not share keys";
}

using KeyTransitions = InputFrames;

TEST_F(KeyTransitions, DownAndUpLastOnlyTheFrameTheyHappen) {
    const Key x = K("X");
    Frame({Press("X")});
    EXPECT_TRUE(state.GetKey(x));
    EXPECT_TRUE(state.GetKeyDown(x));
    EXPECT_FALSE(state.GetKeyUp(x));
    EXPECT_TRUE(state.anyKeyDown());

    Frame({Press("X")});  // a key repeat is no new press
    EXPECT_TRUE(state.GetKey(x));
    EXPECT_FALSE(state.GetKeyDown(x));

    Frame({Release("X")});
    EXPECT_FALSE(state.GetKey(x));
    EXPECT_TRUE(state.GetKeyUp(x));

    Frame();
    EXPECT_FALSE(state.GetKeyUp(x));
    EXPECT_FALSE(state.anyKey());
}

TEST_F(KeyTransitions, PressAndReleaseInOneFrameRegisterBoth) {
    const Key space = K("Space");
    // Edges are recorded as the events happen, while held is the state after all of them. A tap
    // shorter than a frame therefore shows both edges with GetKey false, and the button Jump
    // follows its key.
    Frame({Press("Space"), Release("Space")});
    EXPECT_TRUE(state.GetKeyDown(space));
    EXPECT_TRUE(state.GetKeyUp(space));
    EXPECT_FALSE(state.GetKey(space));
    EXPECT_TRUE(state.GetButtonDown("Jump"));
    EXPECT_TRUE(state.GetButtonUp("Jump"));
    Frame();
    EXPECT_FALSE(state.GetKeyDown(space));
    EXPECT_FALSE(state.GetKeyUp(space));
}

TEST_F(KeyTransitions, MouseButtonsAndNamedButtons) {
    Frame({MouseButtonDown{0}});
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetButtonDown("Fire1")) << "mouse 0 is Fire1";
    EXPECT_FALSE(state.GetMouseButton(1));
    // Mouse 0 lets go in the frame in which Left Ctrl goes down, so Fire1 passes from one holder
    // to the other and stays held. Its up edge is checked when Left Ctrl is released too.
    Frame({MouseButtonUp{0}, Press("Left Ctrl")});
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_TRUE(state.GetButton("Fire1")) << "so is Left Ctrl";
    Frame({Release("Left Ctrl"), Press("Escape"), Press("Return")});
    EXPECT_TRUE(state.GetButtonUp("Fire1"));
    EXPECT_TRUE(state.GetButtonDown("Cancel"));
    EXPECT_TRUE(state.GetButtonDown("Submit"));
    Frame({MouseButtonDown{7}, MouseButtonDown{-1}});  // no such buttons: ignored
    EXPECT_FALSE(state.GetMouseButton(7));
}

TEST_F(KeyTransitions, FocusLossReleasesEverythingHeld) {
    Frame({Press("Up"), MouseButtonDown{0}, GamepadButtonDown{GamepadButton::Y}, TouchDown{3, {5, 5}},
           GamepadAxisMoved{GamepadAxis::Horizontal, 1.0f}});
    Frame({FocusLost{}});
    EXPECT_FALSE(state.hasFocus());
    EXPECT_FALSE(state.GetKey(K("Up")));
    EXPECT_TRUE(state.GetKeyUp(K("Up"))) << "holders see the release";
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_TRUE(state.GetButtonUp("Jump"));
    EXPECT_EQ(state.GetAxisRaw("Horizontal"), 0.0f);
    // The touch stays listed for this frame as Ended, so that code following the finger sees it
    // finish, and is gone a frame later. ASSERT is used because touches()[0] is read next and has
    // to exist.
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
    Frame({FocusGained{}});
    EXPECT_TRUE(state.hasFocus());
    EXPECT_FALSE(state.anyKey());
    EXPECT_EQ(state.touchCount(), 0);
}

using VirtualControls = InputFrames;

TEST_F(VirtualControls, VirtualButtonsPressAndReleaseLikeKeys) {
    Frame();
    // Set after the frame has begun, the button must show its down edge at once and keep it until
    // the next frame starts.
    state.SetVirtualButton("Boost", true);  // a touch widget during Update
    EXPECT_TRUE(state.GetButton("Boost"));
    EXPECT_TRUE(state.GetButtonDown("Boost"));
    Frame();
    state.SetVirtualButton("Boost", true);
    EXPECT_TRUE(state.GetButton("Boost"));
    EXPECT_FALSE(state.GetButtonDown("Boost")) << "still held is no new press";
    Frame();
    state.SetVirtualButton("Boost", false);
    EXPECT_FALSE(state.GetButton("Boost"));
    EXPECT_TRUE(state.GetButtonUp("Boost"));
    Frame();
    EXPECT_FALSE(state.GetButtonUp("Boost"));

    state.SetVirtualButton("Jump", true);  // a bound name: either the key or the widget holds it
    EXPECT_TRUE(state.GetButton("Jump"));
    Frame({Press("Space")});
    state.SetVirtualButton("Jump", false);
    EXPECT_TRUE(state.GetButton("Jump"));
}

TEST_F(VirtualControls, VirtualAxesHoldTheirValueAndTheLargerMagnitudeWins) {
    state.SetVirtualAxis("Steer", 0.4f);
    Frames(3);
    EXPECT_FLOAT_EQ(state.GetAxis("Steer"), 0.4f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Steer"), 0.4f);

    Frames(5);
    Frame({Press("Right")});
    state.SetVirtualAxis("Horizontal", -0.5f);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), -0.5f) << "the widget outweighs one frame of keys";
    // The keys go on easing while the widget's value is returned. From 0.06 they pass 0.5 on their
    // ninth frame (0.54), and 30 more frames are ample to reach the cap of 1.
    Frames(30);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 1.0f) << "until the keys have eased past it";
}

TEST_F(VirtualControls, UnknownNamesReadNeutralAndAreLoggedOnce) {
    Log::SetStderrEnabled(false);
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(state.GetAxis("Horizonta"), 0.0f);
        EXPECT_FALSE(state.GetButton("Fire9"));
    }
    Log::SetStderrEnabled(true);
    // Three rounds ask for two unknown names, six reads in all, and each name is reported once: 2
    // errors.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains("'Horizonta'"));
    EXPECT_TRUE(capture.Contains("'Fire9'"));
}

using Pointer = InputFrames;

TEST_F(Pointer, MouseAxesAreThisFramesMovementTimesATenth) {
    Frame({MouseMoved{{100, 100}}});
    EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f) << "the first position known is no movement";
    EXPECT_EQ(state.mousePosition(), Vector2(100, 100));

    // Movement is summed over the frame, from (100, 100) to (130, 90): (30, -10) times 0.1 gives 3
    // and -1.
    Frame({MouseMoved{{110, 95}}, MouseMoved{{130, 90}}});
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse Y"), -1.0f) << "y grows upwards: moving down is negative";
    EXPECT_FLOAT_EQ(state.GetAxis("MouseX"), 3.0f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw("MouseY"), -1.0f);

    Frame({MouseWheel{{0, 1}}, MouseWheel{{0, 2}}});
    EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f) << "no movement this frame";
    EXPECT_EQ(state.mouseScrollDelta(), Vector2(0, 3));
    Frame();
    EXPECT_EQ(state.mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(Pointer, TouchesGoThroughTheirPhases) {
    // Looks a touch up by finger id, since its index shifts when an ended touch before it is
    // dropped. The return after ADD_FAILURE just gives the lambda a value; the test has already
    // failed by then.
    const auto phaseOf = [this](int finger) {
        for (const Touch& t : state.touches())
            if (t.fingerId == finger) return t.phase;
        ADD_FAILURE() << "no finger " << finger;
        return TouchPhase::Ended;
    };
    Frame({TouchDown{1, {10, 10}}});
    EXPECT_EQ(phaseOf(1), TouchPhase::Began);
    EXPECT_EQ(state.touches()[0].deltaPosition, Vector2(0, 0));

    Frame({TouchDown{2, {50, 50}}});
    EXPECT_EQ(phaseOf(1), TouchPhase::Stationary);
    EXPECT_EQ(phaseOf(2), TouchPhase::Began);

    Frame({TouchMoved{1, {15, 12}}, TouchMoved{1, {17, 13}}});
    EXPECT_EQ(phaseOf(1), TouchPhase::Moved);
    EXPECT_EQ(phaseOf(2), TouchPhase::Stationary);
    EXPECT_EQ(state.touches()[0].position, Vector2(17, 13));
    EXPECT_EQ(state.touches()[0].deltaPosition, Vector2(7, 3));
    EXPECT_NEAR(state.touches()[0].deltaTime, 0.04f, 1e-6f) << "two frames since it began";

    Frame({TouchUp{1, {17, 13}}, TouchDown{3, {1, 1}}, TouchUp{3, {2, 1}}});
    EXPECT_EQ(phaseOf(1), TouchPhase::Ended);
    EXPECT_EQ(phaseOf(3), TouchPhase::Ended) << "a tap inside one frame is still seen, as ended";
    // The ended touches 1 and 3 are still listed beside finger 2. The next frame drops them, which
    // moves finger 2 to index 0.
    EXPECT_EQ(state.touchCount(), 3);

    Frame({TouchUp{9, {0, 0}}});  // a finger never seen: ignored
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touches()[0].fingerId, 2);
}

using Gamepad = InputFrames;

TEST_F(Gamepad, StickOverridesKeysWhenLargerAndHasADeadZone) {
    Frame({GamepadAxisMoved{GamepadAxis::LeftX, 0.1f}});
    EXPECT_EQ(state.GetAxis("Horizontal"), 0.0f) << "inside the dead zone";

    // With a dead zone of 0.19 the stick reads (0.595 - 0.19) / (1 - 0.19) = 0.5. After one frame
    // the smoothed keys are at -0.06 and lose to it, but the raw keys jump straight to -1 and win.
    Frame({GamepadAxisMoved{GamepadAxis::LeftX, 0.595f}, Press("Left")});
    EXPECT_NEAR(state.GetAxis("Horizontal"), 0.5f, 1e-5f) << "rescaled past the dead zone; outweighs -0.06";
    EXPECT_EQ(state.GetAxisRaw("Horizontal"), -1.0f) << "raw keys read -1, which outweighs the stick";

    Frames(30);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), -1.0f) << "keys eased past the stick";

    Frame({Release("Left"), GamepadAxisMoved{GamepadAxis::LeftX, -1.0f}});
    // The released key needs about 17 frames of 0.06 to fall from -1 to 0, so after 30 the -1 read
    // below comes from the stick alone.
    Frames(30);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), -1.0f) << "full travel still reaches 1";
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(Gamepad, ButtonsDriveNamedButtons) {
    Frame({GamepadButtonDown{GamepadButton::A}});
    EXPECT_TRUE(state.GetButtonDown("Submit"));
    EXPECT_TRUE(state.GetButton("Fire1"));
    EXPECT_FALSE(state.GetButton("Cancel"));
    Frame({GamepadButtonUp{GamepadButton::A}, GamepadButtonDown{GamepadButton::B}});
    EXPECT_TRUE(state.GetButtonUp("Submit"));
    EXPECT_TRUE(state.GetButtonDown("Cancel"));
    Frame({GamepadButtonUp{GamepadButton::B}, GamepadButtonDown{GamepadButton::DPadUp}});
    EXPECT_FALSE(state.anyKey()) << "a gamepad button that stands in for no key is not a key";
}

}  // namespace
}  // namespace ks
