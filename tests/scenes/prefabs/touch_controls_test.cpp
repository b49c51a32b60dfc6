// The on-screen riding controls as a player meets them: where they sit on real screens, when they
// show, two thumbs at once, and the keyboard giving way while a finger rides.

#include "scenes/prefabs/touch_controls.h"

#include <gtest/gtest.h>

#include "bike/keyboard_controls.h"
#include "bike/touch/touch_layout.h"
#include "engine/render/screen.h"
#include "engine/render/window_devices.h"
#include "engine/ui/safe_area.h"
#include "scenes/touch_target_checks.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Runs the on-screen controls against a real control hub in a test world: a test builds both,
// queues touch or mouse events at the centre of a named control, steps the world and reads the
// outcome from the hub's fields or the overlay's state. Positions come from the laid-out
// rectangles, so screen size, density and insets have to be set before Build. Build may run
// several times in one test, and each run replaces the `hub` and `built` that later checks read.
class TouchOverlayScene : public ::testing::Test {
protected:
    static TouchControlsOptions Shown(TouchControlsShow show) {
        TouchControlsOptions o;
        o.show = show;
        return o;
    }
    // The screen, the insets and the touch-screen report are set through static calls and so
    // outlive `tw`; without this reset one test's notch or density would leak into the next.
    void TearDown() override {
        ks::Screen::SetSize(1280, 720);
        ks::Screen::SetDpi(96.0f);
        ks::SafeArea::SetInsets({});
        ks::WindowDevices::ReportTouchScreen(false);
    }
    // The closing step gives layout and first updates a frame to run, so callers can read control
    // rectangles straight after Build.
    void Build(TouchControlsOptions options = {}, bool keyboard = false) {
        tw.Build([&](ks::World& w) {
            hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
            if (keyboard) w.CreateObject("Keyboard").AddComponent<keyboardControls>();
            built = BuildTouchControls(w, options);
        });
        tw.Step();
    }
    // A missing control is reported by name and yields an empty rectangle, so the test carries on
    // instead of going through an empty handle.
    ks::Rect ScreenRectOf(std::string_view name) {
        ks::Handle<ks::GameObject> o = tw.Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<ks::RectTransform>()->screenRect() : ks::Rect{};
    }
    ks::InputSystem& In() { return tw.world().System<ks::InputSystem>(); }
    // Every call takes a whole frame, so two events never share one. The id ties a finger's down,
    // moves and up together, which lets calls with different ids interleave as two thumbs.
    void Finger(int id, ks::Vector2 p, int phase) {  // 1 down, 0 move, -1 up; one frame
        if (phase > 0) In().Enqueue(ks::TouchDown{id, p});
        if (phase == 0) In().Enqueue(ks::TouchMoved{id, p});
        if (phase < 0) In().Enqueue(ks::TouchUp{id, p});
        tw.Step();
    }

    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
    TouchControls built;
};

TEST_F(TouchOverlayScene, TwoThumbsSteerAndThrottleAtOnceAndLiftingOneKeepsTheOther) {
    ks::Screen::SetSize(1920, 1080);
    Build(Shown(TouchControlsShow::Always));
    const ks::Rect stick = ScreenRectOf("JoyStick");
    const ks::Vector2 gas = ScreenRectOf("Acelerador").center();
    // A quarter of the stick's width from its centre is half the way to its edge, hence the
    // expected steering of 0.5.
    const ks::Vector2 rightHalf{stick.center().x + stick.width * 0.25f, stick.center().y};

    // Both orders run on the same overlay, so the second pass also shows that the first left
    // nothing held.
    for (bool stickLiftedFirst : {true, false}) {
        SCOPED_TRACE(stickLiftedFirst ? "stick lifted first" : "throttle lifted first");
        Finger(0, stick.center(), 1);
        Finger(0, rightHalf, 0);
        Finger(1, gas, 1);
        EXPECT_NEAR(hub->Horizontal, 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(hub->Vertical, 0.9f);
        if (stickLiftedFirst) {
            Finger(0, rightHalf, -1);
            EXPECT_EQ(hub->Horizontal, 0.0f);
            EXPECT_FLOAT_EQ(hub->Vertical, 0.9f) << "the throttle thumb is still down";
            Finger(1, gas, -1);
        } else {
            Finger(1, gas, -1);
            EXPECT_EQ(hub->Vertical, 0.0f);
            EXPECT_NEAR(hub->Horizontal, 0.5f, 1e-3f) << "the steering thumb has not moved or lifted";
            Finger(0, rightHalf, -1);
        }
        EXPECT_EQ(hub->Vertical, 0.0f);
        EXPECT_EQ(hub->Horizontal, 0.0f);
    }
}

TEST_F(TouchOverlayScene, TwoFingersOnThePadLetGoOnlyOfWhatEachHeld) {
    ks::Screen::SetSize(1920, 1080);
    Build(Shown(TouchControlsShow::Always));
    const ks::Vector2 gas = ScreenRectOf("Acelerador").center(), rear = ScreenRectOf("Button_X").center();
    Finger(3, gas, 1);
    Finger(4, rear, 1);
    EXPECT_TRUE(hub->rearBrakeOn);
    Finger(4, rear, -1);
    EXPECT_FALSE(hub->rearBrakeOn);
    EXPECT_FLOAT_EQ(hub->Vertical, 0.9f) << "the throttle finger is still down";
    // A third finger raises the throttle from 0.9 to 1.0 while finger 3 still holds the first
    // control. Lifting it must fall back to 0.9, not to zero, so a release may not simply clear
    // the axis.
    Finger(5, ScreenRectOf("ATope").center(), 1);
    EXPECT_FLOAT_EQ(hub->Vertical, 1.0f);
    Finger(5, ScreenRectOf("ATope").center(), -1);
    EXPECT_FLOAT_EQ(hub->Vertical, 0.9f) << "back to the throttle still held";
    Finger(3, gas, -1);
    EXPECT_EQ(hub->Vertical, 0.0f);
}

TEST_F(TouchOverlayScene, KeyboardGivesWayWhileAFingerHoldsAControl) {
    ks::Screen::SetSize(1920, 1080);
    Build(Shown(TouchControlsShow::Always), true);
    const ks::Vector2 brake = ScreenRectOf("Freno").center();
    In().Enqueue(ks::MouseMoved{brake});
    In().Enqueue(ks::MouseButtonDown{0});
    // Holding for five frames gives a keyboard that writes the hub every frame several chances to
    // overwrite the brake value.
    tw.Step(5);
    EXPECT_FLOAT_EQ(hub->Vertical, -0.95f) << "the keyboard's per-frame rewrite would have erased it";
    In().Enqueue(ks::MouseButtonUp{0});
    // The release gets its own frame, so the key press that follows is read with no control held.
    tw.Step();
    tw.Press("2");  // the keyboard's full throttle rides again
    tw.Step();
    EXPECT_FLOAT_EQ(hub->Vertical, 1.0f);
    tw.Release("2");
    tw.Step();
}

TEST_F(TouchOverlayScene, EveryTargetIsBigEnoughInsideTheSafeAreaAndWhereTheThumbsAre) {
    const test::TouchScreenCase cases[] = {
        {"desktop window", 1920, 1080, 96.0f, {}},
        {"phone with a notch on the left", 2400, 1080, 400.0f, {110, 0, 0, 40}},
        {"small dense phone", 1280, 720, 320.0f, {0, 0, 0, 0}},
        {"notch on both sides", 2340, 1080, 420.0f, {90, 90, 0, 30}},
        {"tablet", 2732, 2048, 264.0f, {0, 0, 40, 40}},
        {"4:3 at low density", 1024, 768, 132.0f, {}},
    };
    for (const test::TouchScreenCase& c : cases) {
        SCOPED_TRACE(c.why);
        ks::Screen::SetSize(c.w, c.h);
        ks::Screen::SetDpi(c.dpi);
        ks::SafeArea::SetInsets(c.insets);
        // Built anew for each screen, after its size, density and insets are in place.
        Build(Shown(TouchControlsShow::Always));
        tw.Step();
        const ks::Rect safe = ks::SafeArea::Of(static_cast<float>(c.w), static_cast<float>(c.h));
        const float least = MinTouchTargetPixels(c.dpi);
        // The floor is 9 mm turned into pixels at 25.4 mm to the inch: about 34 at 96 dpi and 142
        // at 400 dpi. The 0.01 absorbs rounding.
        EXPECT_GE(least, c.dpi * 9.0f / 25.4f - 0.01f);
        test::ExpectTouchTargetsUsable([&](const char* t) { return ScreenRectOf(t); }, least, safe);
        const ks::Rect stick = ScreenRectOf("JoyStick");
        // Screen y grows upwards here, so yMax is the stick's top edge. The limit of 500 is in
        // plain pixels and does not scale with the screen's height or density.
        EXPECT_LT(stick.yMax(), 500.0f) << "all of the stick lies where it hears the finger";
        EXPECT_LT(stick.xMax(), c.w / 2.0f) << "under the left thumb";
        for (const char* right : {"Acelerador", "ATope", "Freno", "Button_X"})
            EXPECT_GT(ScreenRectOf(right).x, c.w / 2.0f) << right << " under the right thumb";
        EXPECT_GT(ScreenRectOf("Button_R").y, c.h / 2.0f) << "restart sits along the top, out of the way";
    }
}

TEST_F(TouchOverlayScene, ShowsWhenAskedOrFromTheFirstTouch) {
    Build();
    EXPECT_FALSE(built.overlay->shown()) << "no touch screen, no setting, no command line";
    ks::Handle<ks::GameObject> lights = tw.Find("BrakeLights");
    EXPECT_TRUE(lights) << "brake lights work with the overlay hidden";
    // The touch lands while the overlay is still hidden; one step is enough for it to appear.
    In().Enqueue(ks::TouchDown{0, {50, 50}});
    tw.Step();
    EXPECT_TRUE(built.overlay->shown());
    In().Enqueue(ks::TouchUp{0, {50, 50}});
    tw.Step();

    Build(Shown(TouchControlsShow::Never));
    In().Enqueue(ks::TouchDown{0, {50, 50}});
    tw.Step();
    EXPECT_FALSE(built.overlay->shown());
    In().Enqueue(ks::TouchUp{0, {50, 50}});

    // Saved before Build, because this time no touch arrives and the setting alone has to show the
    // overlay.
    tw.prefs().SetInt(kTouchControlsKey, 1);
    Build();
    EXPECT_TRUE(built.overlay->shown()) << "the saved setting shows it from the start";
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(TouchOverlayScene, ShowsFromTheStartWhenTheWindowReportsATouchScreen) {
    ks::WindowDevices::ReportTouchScreen(true);
    Build();
    EXPECT_TRUE(built.overlay->shown());
    Build(Shown(TouchControlsShow::Never));
    EXPECT_FALSE(built.overlay->shown()) << "the scene can still refuse it";
}

TEST_F(TouchOverlayScene, EspLampsFollowTheAidAndServeAsTheHubsIndicators) {
    ks::Screen::SetSize(1920, 1080);
    Build(Shown(TouchControlsShow::Always));
    // Compares the objects themselves, so a second lamp that merely looked the same would not
    // pass.
    EXPECT_EQ(hub->ESPActivo.get(), built.espOnLamp.get());
    EXPECT_EQ(tw.Problems(), "") << "the hub has its indicators";
    const ks::Vector2 esp = ScreenRectOf("Button_E").center();
    // Each pass is one full click, pressed in one frame and released in the next. The first turns
    // the aid on and the second turns it off, and exactly one lamp is lit after each.
    for (bool expected : {true, false}) {
        In().Enqueue(ks::MouseMoved{esp});
        In().Enqueue(ks::MouseButtonDown{0});
        tw.Step();
        In().Enqueue(ks::MouseButtonUp{0});
        tw.Step();
        EXPECT_EQ(hub->ESPMode, expected);
        EXPECT_EQ(built.espOnLamp->activeSelf(), expected);
        EXPECT_EQ(built.espOffLamp->activeSelf(), !expected);
    }
}

}  // namespace
}  // namespace kickstand
