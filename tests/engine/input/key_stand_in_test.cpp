// Gamepad controls standing in for keys, and triggers driving axes: what code written for the
// keyboard (the bike's "2", "X", "F" ...) sees when a player rides with a pad.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/json_file.h"
#include "input_frames.h"

namespace ks {
namespace {

using B = GamepadButton;
using A = GamepadAxis;

// What one key should read in one frame: held after the frame's events, and whether a press or a
// release fell within it. The three are separate because a tap gives held false with both edges
// true.
struct Expect {
    bool held, down, up;
};

class StandIns : public InputFrames {
protected:
    void Check(std::string_view key, Expect e) {
        EXPECT_EQ(state.GetKey(K(key)), e.held) << key << " held";
        EXPECT_EQ(state.GetKeyDown(K(key)), e.down) << key << " down";
        EXPECT_EQ(state.GetKeyUp(K(key)), e.up) << key << " up";
    }
    // Hides the Frame of InputFrames, so the tests of this suite pass a vector of events, which
    // may be empty. The order matters: BeginFrame ends the last frame's edges, and UpdateAxes runs
    // once the events are in.
    void Frame(const std::vector<InputEvent>& events) {
        state.BeginFrame(kDt);
        for (const InputEvent& e : events) state.Apply(e);
        state.UpdateAxes(kDt);
    }
};

TEST_F(StandIns, KeyboardAndPadHoldTheKeyTogetherAndPressItOnce) {
    // "X" (rear brake) is held by the keyboard's X, the pad's b and its right shoulder.
    struct Step {
        std::vector<InputEvent> events;
        Expect x;
        const char* why;
    };
    // One continuous run. X counts as held while at least one holder is down; the down edge comes
    // with the first holder and the up edge with the last to leave. So b and the right shoulder
    // together give one press, and letting go of the shoulder alone gives no edge.
    const Step steps[] = {
        {{GamepadButtonDown{B::B}}, {true, true, false}, "b presses X"},
        {{}, {true, false, false}, "held on: no second press"},
        {{Press("X")}, {true, false, false}, "the keyboard joins: no second press"},
        {{GamepadButtonUp{B::B}}, {true, false, false}, "b lets go, the keyboard still holds it"},
        {{Release("X")}, {false, false, true}, "the last holder lets go"},
        {{Press("X"), GamepadButtonDown{B::B}}, {true, true, false}, "both in one frame: one press"},
        {{Release("X"), GamepadButtonUp{B::B}},
         {false, false, true},
         "both let go in one frame: one release"},
        {{GamepadButtonDown{B::B}, GamepadButtonDown{B::RightShoulder}},
         {true, true, false},
         "two stand-ins at once: one press"},
        {{GamepadButtonUp{B::RightShoulder}}, {true, false, false}, "b still holds it"},
        {{GamepadButtonUp{B::B}}, {false, false, true}, "released"},
        {{GamepadButtonDown{B::B}, GamepadButtonUp{B::B}},
         {false, true, true},
         "a tap inside one frame is still seen"},
        {{GamepadButtonDown{B::B}, FocusLost{}}, {false, true, true}, "focus loss lets go of pad keys too"},
        {{FocusGained{}}, {false, false, false}, "and nothing comes back with focus"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        Frame(s.events);
        Check("X", s.x);
    }
}

TEST_F(StandIns, EachDefaultRidingControlHoldsItsKey) {
    struct Case {
        InputEvent on, off;
        const char* key;
    };
    // Each control is switched on and off again, so the next case starts with nothing held. The
    // stick axes are signed and each direction has its own key: RightY holds F at 1 and V at -1.
    const Case cases[] = {
        {GamepadButtonDown{B::A}, GamepadButtonUp{B::A}, "2"},
        {GamepadButtonDown{B::RightShoulder}, GamepadButtonUp{B::RightShoulder}, "X"},
        {GamepadButtonDown{B::Y}, GamepadButtonUp{B::Y}, "Z"},
        {GamepadButtonDown{B::Back}, GamepadButtonUp{B::Back}, "R"},
        {GamepadButtonDown{B::Start}, GamepadButtonUp{B::Start}, "Right Shift"},
        {GamepadAxisMoved{A::RightY, 1.0f}, GamepadAxisMoved{A::RightY, 0.0f}, "F"},
        {GamepadAxisMoved{A::RightY, -1.0f}, GamepadAxisMoved{A::RightY, 0.0f}, "V"},
        {GamepadAxisMoved{A::RightX, 1.0f}, GamepadAxisMoved{A::RightX, 0.0f}, "E"},
        {GamepadAxisMoved{A::RightX, -1.0f}, GamepadAxisMoved{A::RightX, 0.0f}, "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Frame({c.on});
        Check(c.key, {true, true, false});
        EXPECT_FALSE(state.GetKey(K("Left Shift"))) << "nothing else";
        Frame({c.off});
        Check(c.key, {false, false, true});
    }
    // The bike restarts at the start point only while both keys are held.
    Frame({GamepadButtonDown{B::Start}});
    EXPECT_TRUE(state.GetKey(K("R")) && state.GetKey(K("Right Shift"))) << "start alone is a full restart";
    // Start holds R as well as Right Shift, though the table above lists one key for it. When
    // start goes up in the frame in which back goes down, R passes to back and stays held, while
    // Right Shift has no holder left.
    Frame({GamepadButtonDown{B::Back}, GamepadButtonUp{B::Start}});
    EXPECT_TRUE(state.GetKey(K("R")));
    EXPECT_FALSE(state.GetKey(K("Right Shift"))) << "back is the plain restart";
}

TEST_F(StandIns, StickPressesPastItsThresholdAndLetsGoALittleBelow) {
    // Default threshold 0.5 of the travel past the dead zone 0.19: pressed from 0.595 raw; let go
    // under 0.4 of the travel, 0.514 raw.
    struct Step {
        float rightY;
        Expect f, v;
        const char* why;
    };
    // As travel past the dead zone, 0.55 raw is (0.55 - 0.19) / 0.81 = 0.44. That lies between 0.4
    // and 0.5, so a held key stays held, and 0.58 (0.48) does not press a released one; 0.5 is
    // 0.38 and lets go. The gap keeps a stick trembling at the threshold from pressing repeatedly,
    // and it makes each row depend on the one before.
    const Step steps[] = {
        {0.3f, {false, false, false}, {false, false, false}, "a lean short of the threshold"},
        {0.7f, {true, true, false}, {false, false, false}, "past it: F"},
        {0.55f,
         {true, false, false},
         {false, false, false},
         "back inside the band: still held, no new press"},
        {0.6f, {true, false, false}, {false, false, false}, "wobbling near the point presses nothing again"},
        {0.5f, {false, false, true}, {false, false, false}, "below the band: let go"},
        {0.58f, {false, false, false}, {false, false, false}, "inside the band from below: not yet"},
        {-0.9f, {false, false, false}, {true, true, false}, "pulled back: V"},
        {0.9f, {true, true, false}, {false, false, true}, "straight across: V up, F down"},
        {0.0f, {false, false, true}, {false, false, false}, "centred"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        Frame({GamepadAxisMoved{A::RightY, s.rightY}});
        Check("F", s.f);
        Check("V", s.v);
    }
}

TEST_F(StandIns, ChangedBindingsLetGoOfKeysNoLongerStoodIn) {
    Frame({GamepadButtonDown{B::A}, Press("X"), GamepadButtonDown{B::B}});
    InputBindings b = InputBindings::Defaults();
    b.keyStandIns.clear();
    state.SetBindings(b);
    EXPECT_FALSE(state.GetKey(K("2"))) << "a had stood in for 2";
    EXPECT_TRUE(state.GetKeyUp(K("2")));
    EXPECT_TRUE(state.GetKey(K("X"))) << "the keyboard still holds X";
    // A is pressed anew under the new bindings, which shows that its link to 2 is gone and not
    // merely released.
    Frame({GamepadButtonUp{B::A}, GamepadButtonDown{B::A}});
    EXPECT_FALSE(state.GetKeyDown(K("2")));
}

using PadAxes = InputFrames;

TEST_F(PadAxes, TriggersDriveVerticalPastTheirDeadZone) {
    struct Step {
        float rightTrigger, leftTrigger;
        float vertical;
        const char* why;
    };
    // A trigger reads (value - 0.1) / 0.9 past its dead zone, so 0.55 gives 0.5. The axis is right
    // minus left: 1 - 0.5 = 0.5 with both pulled. Raw and smoothed agree because the pad's value
    // is taken without easing.
    const Step steps[] = {
        {0.08f, 0.0f, 0.0f, "a finger resting on the throttle: inside the dead zone 0.1"},
        {0.55f, 0.0f, 0.5f, "rescaled past the dead zone"},
        {1.0f, 0.0f, 1.0f, "fully pulled reaches 1"},
        {0.0f, 1.0f, -1.0f, "the left trigger brakes"},
        {1.0f, 0.55f, 0.5f, "both pulled: they cancel in part"},
        {-0.4f, 0.0f, 0.0f, "a trigger cannot read below released"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        // Both triggers are sent in each step, so neither keeps a value from the step before.
        Frame({GamepadAxisMoved{A::RightTrigger, s.rightTrigger},
               GamepadAxisMoved{A::LeftTrigger, s.leftTrigger}});
        EXPECT_NEAR(state.GetAxis("Vertical"), s.vertical, 1e-5f);
        EXPECT_NEAR(state.GetAxisRaw("Vertical"), s.vertical, 1e-5f);
    }
    Frame({GamepadAxisMoved{A::LeftY, 1.0f}, GamepadAxisMoved{A::LeftX, 0.595f}});
    EXPECT_EQ(state.GetAxis("Vertical"), 0.0f) << "the left stick only steers by default";
    EXPECT_NEAR(state.GetAxis("Horizontal"), 0.5f, 1e-5f);
}

TEST_F(PadAxes, TriggersSumWithAStickOnTheSameAxisAndTheLargerOfPadAndKeysWins) {
    // A leading minus makes a control count negatively. The pad controls are summed into one
    // value, and that sum is what competes with the keys.
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "axes": [{"name": "Vertical", "negative": ["Down"], "positive": ["Up"],
                  "gamepad": ["righttrigger", "-lefttrigger", "lefty"]}]
    })");
    state.SetBindings(ReadInputBindings(JsonReader(doc, "input.json")));
    struct Step {
        std::vector<InputEvent> events;
        float vertical;
        const char* why;
    };
    // A control not named in a step keeps its last value, so the right trigger stays at 0.55 (read
    // as 0.5) until the last step. By then the keys have eased for two frames to -0.12, although
    // the pad's larger value hid their first step.
    const Step steps[] = {
        {{GamepadAxisMoved{A::RightTrigger, 0.55f}, GamepadAxisMoved{A::LeftY, 0.595f}},
         1.0f,
         "half throttle and half stick: clamped at 1"},
        {{GamepadAxisMoved{A::LeftY, -0.595f}}, 0.0f, "the stick pulled back cancels the trigger"},
        {{GamepadAxisMoved{A::LeftY, 0.1f}}, 0.5f, "a stick in its dead zone adds nothing"},
        {{Press("Down")}, 0.5f, "the keys' first step (-0.06) is smaller than the pad"},
        {{GamepadAxisMoved{A::RightTrigger, 0.0f}}, -0.12f, "the pad lets go: the keys'"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        state.BeginFrame(kDt);
        for (const InputEvent& e : s.events) state.Apply(e);
        state.UpdateAxes(kDt);
        EXPECT_NEAR(state.GetAxis("Vertical"), s.vertical, 1e-5f);
    }
}

}  // namespace
}  // namespace ks
