// The single-purpose buttons (throttle or brake, steering, lean) with their brake lights, and the
// pixel joystick whose travel is read per 100 pixels.

#include <gtest/gtest.h>

#include "bike/touch/axis_touch_button.h"
#include "bike/touch/my_joystick.h"
#include "touch_fixture.h"

namespace kickstand::test {
namespace {

// Presses and drags single-purpose controls with a simulated mouse and checks the axis values they
// leave in the shared hub. Each case builds its own screen, and the component is set up inside the
// build, before the first frame runs. Values are then read back from the hub, the brake light
// objects or the knob's position. A press or drag writes to the hub and a lift returns the written
// axis to zero, while the brake lights follow the hub's Vertical, whoever wrote it.
class SinglePurposeControls : public TouchFixture {};

TEST_F(SinglePurposeControls, AxisButtonsHoldTheirValueInTheirOwnAxisOnly) {
    struct Case {
        const char* why;
        // Adds one button type and returns it as the shared base, so a single loop body can set up
        // and check the three types.
        std::function<AxisButton&(ks::GameObject&)> add;
        float controlHub::*field;
        const char* axisName;
    };
    const Case cases[] = {
        {"brake", [](ks::GameObject& o) -> AxisButton& { return o.AddComponent<AxisTouchButton>(); },
         &controlHub::Vertical, "Vertical"},
        {"steer left", [](ks::GameObject& o) -> AxisButton& { return o.AddComponent<Axis2TouchButton>(); },
         &controlHub::Horizontal, "Horizontal"},
        {"lean back", [](ks::GameObject& o) -> AxisButton& { return o.AddComponent<Axis3TouchButton>(); },
         &controlHub::VerticalMassShift, "VerticalMassShift"},
    };
    float controlHub::*const axes[] = {&controlHub::Vertical, &controlHub::Horizontal,
                                       &controlHub::VerticalMassShift, &controlHub::HorizontalMassShift};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        AxisButton* button = nullptr;
        BuildWith([&](ks::World& w, ks::GameObject& canvas) {
            button = &c.add(Widget(w, canvas, "Button", {100, 100, 200, 200}));
            button->ValorQueQuieres = -1.0f;
        });
        EXPECT_EQ(button->axisName, c.axisName);
        // A value that is neither zero nor the button's own shows a stray write as well as a stray
        // reset in the other axes.
        for (auto f : axes) (*hub).*f = 0.25f;
        MouseDown({200, 200});
        for (auto f : axes) EXPECT_FLOAT_EQ((*hub).*f, f == c.field ? -1.0f : 0.25f);
        // The button spans 100 to 300 on both axes, so this lift is outside it and must still
        // reach the control that took the press.
        MouseUp({900, 900});  // lifted off the button
        for (auto f : axes) EXPECT_FLOAT_EQ((*hub).*f, f == c.field ? 0.0f : 0.25f);
    }
}

TEST_F(SinglePurposeControls, BrakeLightsShowWhileAnyControlBrakes) {
    ks::Handle<ks::GameObject> left, right;
    BuildWith([&](ks::World& w, ks::GameObject& canvas) {
        AxisTouchButton& b = Widget(w, canvas, "Freno", {100, 100, 200, 200}).AddComponent<AxisTouchButton>();
        b.ValorQueQuieres = -1.0f;
        b.LuzTraseraOn = left = &w.CreateObject("Brake light L");
        b.LuzTraseraOn2 = right = &w.CreateObject("Brake light R");
    });
    struct Case {
        const char* why;
        float vertical;
        bool lit;
    };
    const Case cases[] = {{"coasting", 0.0f, false},
                          {"throttle", 0.9f, false},
                          {"a cone's brake", -0.95f, true},
                          {"the lightest brake", -0.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        hub->Vertical = c.vertical;
        // The lights are switched during a frame, so a new Vertical shows only after a step.
        tw.Step();
        EXPECT_EQ(left->activeSelf(), c.lit);
        EXPECT_EQ(right->activeSelf(), c.lit);
    }
    // The last case left Vertical at -0.01, which would keep the lights on and hide whether the
    // press itself brakes.
    hub->Vertical = 0.0f;
    MouseDown({200, 200});
    tw.Step();
    EXPECT_TRUE(left->activeSelf()) << "its own press brakes too";
    MouseUp({200, 200});
    tw.Step();
    EXPECT_FALSE(left->activeSelf());
}

TEST_F(SinglePurposeControls, PixelJoystickTravelsWithinItsRangeAndReadsPerHundredPixels) {
    struct Case {
        const char* why;
        int range, axes;
        ks::Vector2 drag;
        float horizontal, shift;
    };
    // The drag is cut to whole pixels toward zero, held within the range, then divided by 100: 80
    // pixels in range 50 become 50 and read 0.5, and -30.9 becomes -30 and reads -0.3. Axes 0 uses
    // both directions.
    const Case cases[] = {
        {"range 50 dragged 80 right", 50, 0, {80, 0}, 0.5f, 0.0f},
        {"within range, both axes", 100, 0, {-40, 60}, -0.4f, 0.6f},
        {"range past 100 reads past 1", 150, 0, {200, -200}, 1.5f, -1.5f},
        {"only across", 100, 1, {30, 70}, 0.3f, 0.0f},
        {"only up and down", 100, 2, {30, 70}, 0.0f, 0.7f},
        {"part pixels are cut off", 100, 0, {30.9f, -30.9f}, 0.3f, -0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MyJoyStick* stick = nullptr;
        BuildWith([&](ks::World& w, ks::GameObject& canvas) {
            // The knob's pivot (its centre) sits at (500, 400) on the screen.
            stick = &Widget(w, canvas, "Knob", {440, 340, 120, 120}, {0.5f, 0.5f}).AddComponent<MyJoyStick>();
            stick->MovementRange = c.range;
            stick->axesToUse = c.axes;
        });
        // Taken after the build, because the knob's resting place is not zero and the offsets
        // below count from it.
        const ks::Vector2 start = tw.Find("Knob")->GetComponent<ks::RectTransform>()->anchoredPosition;
        MouseDown({500, 400});
        EXPECT_EQ(hub->Horizontal, 0.0f) << "a press alone does nothing";
        MouseTo(ks::Vector2{500, 400} + c.drag);
        EXPECT_FLOAT_EQ(hub->Horizontal, c.horizontal);
        EXPECT_FLOAT_EQ(hub->VerticalMassShift, c.shift);
        const ks::Vector2 moved =
            tw.Find("Knob")->GetComponent<ks::RectTransform>()->anchoredPosition - start;
        // An axis that is switched off holds the knob too: with axes 1 the drag of (30, 70) moves
        // it by (30, 0).
        EXPECT_FLOAT_EQ(moved.x, c.horizontal * 100.0f) << "the knob follows, held within the range";
        EXPECT_FLOAT_EQ(moved.y, c.shift * 100.0f);
        MouseUp(ks::Vector2{500, 400} + c.drag);
        EXPECT_EQ(tw.Find("Knob")->GetComponent<ks::RectTransform>()->anchoredPosition, start);
        EXPECT_EQ(hub->Horizontal, 0.0f);
        EXPECT_EQ(hub->VerticalMassShift, 0.0f);
    }
}

}  // namespace
}  // namespace kickstand::test
