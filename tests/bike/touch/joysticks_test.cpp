// The thumb joysticks: the reading from the background (pivot bottom-right), its limit to length
// one, the part of the screen each set hears, the knob, and what a lift resets.

#include <gtest/gtest.h>

#include "bike/touch/joystick_pad.h"
#include "bike/touch/my2_controls.h"
#include "bike/touch/my_controls.h"
#include "touch_fixture.h"

namespace kickstand::test {
namespace {

// Reads thumb positions as stick vectors, first through the bare reading function and then through
// two control sets driven by a simulated mouse. Each fixture test builds a screen holding a
// background, a knob and one button, moves the pointer, and compares the shared hub's axes with
// worked values; some also look at the set's own vector and the knob's offset. The build has to
// come before the pointer calls, because it creates the hub and widgets they act on. Loops over
// both sets build again on each pass, so a test's starting values are set after the build.
TEST(JoystickReading, EdgesReadOneAndCornersAreKeptWithinLengthOne) {
    const ks::Vector2 size{400, 200};  // local x runs -400..0 (pivot at the right), y 0..200
    struct Case {
        const char* why;
        ks::Vector2 local;
        float x, z;
    };
    // With the pivot at the right, x reads as 2 * local.x / 400 + 1 and z as 2 * local.y / 200 -
    // 1, so (-100, 125) gives 0.5 and 0.25. The corner (0, 200) gives (1, 1), whose length 1.414
    // scales both down to 0.7071.
    const Case cases[] = {
        {"centre", {-200, 100}, 0.0f, 0.0f},
        {"right edge, middle", {0, 100}, 1.0f, 0.0f},
        {"left edge, middle", {-400, 100}, -1.0f, 0.0f},
        {"top, middle", {-200, 200}, 0.0f, 1.0f},
        {"top-right corner", {0, 200}, 0.70711f, 0.70711f},
        {"bottom-left corner", {-400, 0}, -0.70711f, -0.70711f},
        {"far beyond the right edge", {400, 100}, 1.0f, 0.0f},
        {"halfway right, a quarter up", {-100, 125}, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ks::Vector3 v = JoystickReading(c.local, size);
        EXPECT_NEAR(v.x, c.x, 1e-4f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.z, c.z, 1e-4f);
    }
}

class Joysticks : public TouchFixture {
protected:
    // The background fills (0..bg.width, 0..bg.height) of the screen; its pivot is the bottom-right.
    template <class Set>
    Set& BuildStick(int screenW, int screenH, ks::Rect bg) {
        // Filled by the lambda while BuildWith runs, which is why it may be dereferenced on
        // return.
        Set* set = nullptr;
        BuildWith(
            [&](ks::World& w, ks::GameObject& canvas) {
                ks::GameObject& pad = Holder(w, canvas, "Pad");
                // Pivot (1, 0) makes local x run from minus the width to 0. Widget adds the
                // pivot's share to the position, so the rectangle still covers bg.
                ks::GameObject& stick = Widget(w, pad, "JoyStick", bg, {1, 0});
                ks::GameObject& knob = w.CreateObject("Knob", &stick.transform());
                knob.AddComponent<ks::RectTransform>().sizeDelta = {60, 60};
                // Keeps the knob out of pointer hits, so a press where it lies lands on the
                // background.
                knob.AddComponent<ks::Image>().raycastTarget = false;
                Widget(w, pad, "Button_X", {bg.xMax() + 20, 20, 80, 80});
                // MyControls sits above both the stick and Button_X, while My2Controls sits on the
                // stick itself and so has no place among the button's parents.
                ks::GameObject& holder = std::is_same_v<Set, My2Controls> ? stick : pad;
                set = &holder.AddComponent<Set>();
                set->bgImgJoyLeft = stick.GetComponent<ks::Image>();
            },
            screenW, screenH);
        return *set;
    }
    /// The first set (MyControls) or the second (My2Controls), for tests that run through both.
    JoystickPad& BuildSet(bool second, int screenW, int screenH, ks::Rect bg) {
        if (second) return BuildStick<My2Controls>(screenW, screenH, bg);
        return BuildStick<MyControls>(screenW, screenH, bg);
    }
    const ks::RectTransform& Knob() { return *tw.Find("Knob")->GetComponent<ks::RectTransform>(); }
};

TEST_F(Joysticks, DragAcrossTheBackgroundSteersShiftsAndMovesTheKnob) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "My2Controls" : "MyControls");
        const ks::Rect bg{0, 0, 400, 160};
        JoystickPad& set = BuildSet(second, 1920, 1080, bg);
        MouseDown({200, 80});  // the centre
        EXPECT_NEAR(hub->Horizontal, 0.0f, 1e-5f);
        EXPECT_NEAR(hub->VerticalMassShift, 0.0f, 1e-5f);
        ASSERT_TRUE(set.joystickImgLeft) << "the knob is the image of the background's first child";

        MouseTo({300, 120});  // halfway right, halfway up
        // x is 2 * (300 - 400) / 400 + 1 = 0.5 and z is 2 * 120 / 160 - 1 = 0.5. Their length is
        // 0.707, below one, so neither is scaled.
        EXPECT_NEAR(hub->Horizontal, 0.5f, 1e-4f);
        EXPECT_NEAR(hub->VerticalMassShift, 0.5f, 1e-4f);
        EXPECT_NEAR(Knob().anchoredPosition.x, 100.0f, 1e-3f) << "x * width / 2";
        EXPECT_NEAR(Knob().anchoredPosition.y, 40.0f, 1e-3f) << "z * height / 2";

        MouseTo({400, 160});  // the top-right corner: held to length one
        EXPECT_NEAR(hub->Horizontal, 0.7071f, 2e-3f);
        EXPECT_NEAR(hub->VerticalMassShift, 0.7071f, 2e-3f);
        EXPECT_NEAR(set.inputVectorLeft.magnitude(), 1.0f, 1e-4f);
        EXPECT_EQ(set.inputVectorLeft.y, 0.0f);

        MouseUp({400, 160});
        EXPECT_EQ(set.inputVectorLeft, ks::Vector3());
        EXPECT_EQ(Knob().anchoredPosition, ks::Vector2());
        EXPECT_EQ(hub->Horizontal, 0.0f);
        EXPECT_EQ(hub->VerticalMassShift, 0.0f);
    }
}

TEST_F(Joysticks, EachSetHearsOnlyItsPartOfTheScreen) {
    // A 1080-wide screen: MyControls hears x < 540 and y < 170; My2Controls x < 720 and y < 500.
    struct Case {
        const char* why;
        bool second;
        ks::Vector2 to;
        bool counts;
    };
    const Case cases[] = {
        {"x 539 counts", false, {539, 100}, true}, {"x 540 is half the width", false, {540, 100}, false},
        {"y 169 counts", false, {300, 169}, true}, {"y 170 is the limit", false, {300, 170}, false},
        {"x 719 counts", true, {719, 100}, true},  {"x 720 is two thirds", true, {720, 100}, false},
        {"y 499 counts", true, {300, 499}, true},  {"y 500 is the limit", true, {300, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Larger than both listening areas, so a drag that stops counting does so at the set's
        // limit and not at the background's edge.
        const ks::Rect bg{0, 0, 1000, 600};
        BuildSet(c.second, 1080, 1080, bg);
        MouseDown({100, 60});
        MouseTo({250, 60});  // past the drag threshold, inside both areas
        const float before = hub->Horizontal;
        // This is -0.5. At y 60 z is -0.8, and the length 0.94 stays below one, so the plain
        // formula needs no scaling here.
        ASSERT_NEAR(before, 2.0f * (250 - 1000) / 1000 + 1, 1e-4f);
        MouseTo(c.to);
        const float x = 2.0f * (c.to.x - 1000) / 1000 + 1, z = 2.0f * c.to.y / 600 - 1;
        const float len = std::sqrt(x * x + z * z);
        // A drag outside the area must leave the last value standing, not zero it. For (539, 100)
        // x is 0.078 and is expected as it is; for (540, 100) the axis stays at -0.5.
        EXPECT_NEAR(hub->Horizontal, c.counts ? x / std::max(len, 1.0f) : before, 1e-4f);
        MouseUp(c.to);
    }
}

TEST_F(Joysticks, LiftClearsTheAxesAndOnlyTheFirstSetClearsTheFlags) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "My2Controls" : "MyControls");
        BuildSet(second, 1920, 1080, {0, 0, 400, 160});
        // Set before the press so that the lift has something to clear. Vertical and
        // HorizontalMassShift below are not the axes the drag test sees the stick steer.
        hub->rearBrakeOn = hub->restartBike = true;
        hub->Vertical = 0.9f;
        hub->HorizontalMassShift = 0.5f;
        MouseDown({250, 80});
        MouseUp({250, 80});
        EXPECT_EQ(hub->Vertical, 0.0f);
        EXPECT_EQ(hub->HorizontalMassShift, 0.0f);
        EXPECT_EQ(hub->rearBrakeOn, second) << "the joystick-only set leaves the flags alone";
        EXPECT_EQ(hub->restartBike, second);
    }
}

TEST_F(Joysticks, OnlyTheFirstSetCarriesTheButtons) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "My2Controls" : "MyControls");
        BuildSet(second, 1920, 1080, {0, 0, 400, 160});
        MouseDown(CentreOf("Button_X"));
        EXPECT_EQ(hub->rearBrakeOn, !second);
        MouseUp(CentreOf("Button_X"));
    }
}

TEST_F(Joysticks, BackgroundWithoutSizeIsReportedAndIgnored) {
    BuildStick<My2Controls>(1920, 1080, {0, 0, 400, 0});
    // Both sides become zero, where dividing by the size would give NaN.
    tw.world().FindObjectOfType<My2Controls>()->bgImgJoyLeft->GetComponent<ks::RectTransform>()->sizeDelta = {
        0, 0};
    // The event is made by hand and passed straight to the set, since a rectangle without area
    // gives the mouse nothing to hit.
    ks::PointerEventData e;
    e.position = {100, 100};
    e.pointerEnter = tw.Find("JoyStick");
    tw.world().FindObjectOfType<My2Controls>()->OnPointerDown(e);
    EXPECT_NE(tw.Problems().find("has no size"), std::string::npos) << tw.Problems();
    EXPECT_EQ(hub->Horizontal, 0.0f);
    EXPECT_FALSE(std::isnan(hub->VerticalMassShift));
}

}  // namespace
}  // namespace kickstand::test
