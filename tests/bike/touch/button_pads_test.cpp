// The two button pads (AceleraFrena and the buttons of MyControls) pressed with the mouse through the
// event system: what each named button writes, what a lift clears, and what neither touches.

#include <gtest/gtest.h>

#include "bike/touch/acelera_frena.h"
#include "bike/touch/my_controls.h"
#include "engine/ui/button.h"
#include "touch_fixture.h"

namespace kickstand::test {
namespace {

// Builds one of two on-screen button pads, presses its buttons at their screen positions and
// checks what lands in the shared control hub. BuildPad lays out the same named buttons for either
// pad, so a test can loop over both kinds and expect the same or deliberately different values.
// Tests act through mouse or key input, then read the hub's fields directly, stepping the world
// where a frame has to run first. Reports count as results too: they are read as text from
// Problems, which keeps earlier messages until the log is cleared.
class ButtonPads : public TouchFixture {
protected:
    // Every named button in a row along the bottom of a 1920 x 1080 screen, 150 pixels apart.
    static constexpr const char* kNames[] = {"Acelerador", "ATope",    "Freno",      "Button_X", "Button_R",
                                             "Button_Rf",  "Button_E", "Button_rev", "Bocina"};

    // Chooses the pad under test: true adds MyControls with a joystick, false adds AceleraFrena
    // with its reverse button. The widgets are the same in both cases, and a test may call this
    // again to replace the pad.
    void BuildPad(bool myControls) {
        BuildWith([&](ks::World& w, ks::GameObject& canvas) {
            ks::GameObject& pad = Holder(w, canvas, "Pad");
            // Nine buttons, 90 wide and starting 100 apart, run from x = 1000 to 1890. They fit a
            // 1920 wide screen and never overlap, so a press at a centre meets one button only.
            float x = 1000;
            for (const char* n : kNames) {
                ks::GameObject& b = Widget(w, pad, n, {x, 700, 90, 90});
                if (std::string_view(n) == "Button_rev") reverse = &b.AddComponent<ks::Button>();
                x += 100;
            }
            if (myControls) {
                ks::GameObject& stick = Widget(w, pad, "JoyStick", {40, 40, 400, 400}, {1, 0});
                // The knob lies over the stick, so it must not take raycasts, or it would catch
                // presses meant for the stick's own image.
                Widget(w, stick, "Knob", {150, 150, 100, 100}).GetComponent<ks::Image>()->raycastTarget =
                    false;
                MyControls& c = pad.AddComponent<MyControls>();
                c.bgImgJoyLeft = stick.GetComponent<ks::Image>();
            } else {
                pad.AddComponent<AceleraFrena>().ReverseButton = reverse;
            }
        });
    }
    ks::Vector2 At(std::string_view name) { return CentreOf(name); }

    // Filled while the button loop passes Button_rev, before the AceleraFrena branch reads it.
    // Each BuildPad replaces it.
    ks::Handle<ks::Button> reverse;
};

TEST_F(ButtonPads, EachNamedButtonWritesItsValueWhileHeldAndTheLiftClearsEverything) {
    struct Case {
        const char* name;
        float padVertical, myControlsVertical;  // NaN where the button does not write Vertical
        // A pointer to the hub's bool that this button raises, or null for a button that is
        // checked through Vertical alone.
        bool controlHub::*flag;
    };
    // NaN can't be mistaken for a real axis value, but it equals nothing, itself included, so it
    // has to be tested with std::isnan.
    const float none = std::nanf("");
    const Case cases[] = {
        {"Acelerador", 0.9f, 0.9f, nullptr},  // the ordinary throttle, below the boost
        {"ATope", 1.0f, 1.0f, nullptr},       // full throttle: the boost
        {"Freno", -0.95f, -1.0f, nullptr},    // the pad brakes a little short of the second set
        {"Button_X", none, none, &controlHub::rearBrakeOn},
        {"Button_R", none, none, &controlHub::restartBike},
        {"Button_Rf", none, none, &controlHub::fullRestartBike},
    };
    for (bool myControls : {false, true}) {
        BuildPad(myControls);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(myControls ? "MyControls " : "AceleraFrena ") + c.name);
            // What the lift must clear, including axes the pad itself never writes.
            hub->Horizontal = 0.4f;
            hub->VerticalMassShift = -0.3f;
            hub->HorizontalMassShift = 0.2f;
            // These two are set as well to show the limit of the lift: the axes and the three
            // flags go back to rest, while reverse and ESPMode must stay true.
            hub->reverse = true;
            hub->ESPMode = true;
            MouseDown(At(c.name));
            const float want = myControls ? c.myControlsVertical : c.padVertical;
            // A button that doesn't write Vertical must leave it at 0, where the previous case's
            // lift put it.
            EXPECT_FLOAT_EQ(hub->Vertical, std::isnan(want) ? 0.0f : want);
            if (c.flag) {
                EXPECT_TRUE((*hub).*(c.flag));
            }
            // The centre is 45 from each edge, so moving 30 stays on the same button.
            MouseTo(At(c.name) + ks::Vector2{30, 0});
            EXPECT_FLOAT_EQ(hub->Vertical, std::isnan(want) ? 0.0f : want) << "held, it keeps its value";
            MouseUp({10, 1070});  // lifted far off the pad: the pad still hears it
            EXPECT_EQ(hub->Vertical, 0.0f);
            EXPECT_EQ(hub->Horizontal, 0.0f);
            EXPECT_EQ(hub->VerticalMassShift, 0.0f);
            EXPECT_EQ(hub->HorizontalMassShift, 0.0f);
            EXPECT_FALSE(hub->rearBrakeOn || hub->restartBike || hub->fullRestartBike);
            EXPECT_TRUE(hub->reverse) << "a pending reverse request outlives the lift";
            EXPECT_TRUE(hub->ESPMode);
        }
    }
}

TEST_F(ButtonPads, EspButtonPressedTwiceRestoresTheAidUnlessTheOnOffButtonsForceIt) {
    for (bool myControls : {false, true}) {
        SCOPED_TRACE(myControls ? "MyControls" : "AceleraFrena");
        BuildPad(myControls);
        Click(At("Button_E"));
        EXPECT_TRUE(hub->ESPMode);
        tw.Step(3);
        EXPECT_TRUE(hub->ESPMode) << "no on/off command yet: the toggle stays";
        Click(At("Button_E"));
        EXPECT_FALSE(hub->ESPMode);

        hub->ESPOFF("");
        MouseDown(At("Button_E"));
        // The hub applies its forced setting during a frame, so the check has to follow a step,
        // with the button still down.
        tw.Step();
        EXPECT_FALSE(hub->ESPMode) << "after ESPOFF the hub forces the aid off on every frame";
        MouseUp(At("Button_E"));
    }
}

// Uses AceleraFrena alone, since BuildPad hands the reverse button to that pad only.
TEST_F(ButtonPads, ReverseClickTogglesTheRequestAndALiftFromThePadKeepsIt) {
    BuildPad(false);
    Click(At("Button_rev"));
    EXPECT_TRUE(hub->reverse);
    Click(At("Acelerador"));
    EXPECT_TRUE(hub->reverse) << "the bike has not taken it yet";
    Click(At("Button_rev"));
    EXPECT_FALSE(hub->reverse) << "a second click cancels the request";
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(ButtonPads, UnknownButtonNameIsReportedOnlyByTheFirstPad) {
    BuildPad(false);
    Click(At("Bocina"));
    EXPECT_NE(tw.Problems().find("未知的 UI 元素名称: Bocina"), std::string::npos) << tw.Problems();
    EXPECT_EQ(hub->Vertical, 0.0f);

    BuildPad(true);
    // The first pad's report is still in the log and would make the empty check below fail.
    tw.log().Clear();
    Click(At("Bocina"));
    EXPECT_EQ(tw.Problems(), "") << "the second set ignores other names silently";
}

TEST_F(ButtonPads, ThrottleInputButtonGivesTheOrdinaryThrottleTheFrameItGoesDown) {
    BuildPad(false);
    EXPECT_EQ(tw.Problems(), "") << "the input button is known from the start, bound or not";
    // Works on a copy of the current bindings, so the new button is added to the existing ones
    // instead of replacing them.
    ks::InputBindings bindings = tw.input().bindings();
    bindings.buttons.push_back({"BAcelerador", {ks::Key::Named("Space")}, {}, {}});
    tw.input().SetBindings(bindings);
    tw.Press("Space");
    tw.Step();
    EXPECT_FLOAT_EQ(hub->Vertical, 0.9f);
    // Reset by hand while the key stays down: if the pad wrote on every held frame, the next step
    // would bring back 0.9.
    hub->Vertical = 0.0f;
    tw.Step();
    EXPECT_EQ(hub->Vertical, 0.0f) << "held on, it writes nothing more";
    tw.Release("Space");
    tw.Step();
}

TEST_F(ButtonPads, PadWithoutItsHubSaysWhatIsMissing) {
    struct Case {
        const char* why;
        bool hubObject;
        const char* said;
    };
    const Case cases[] = {
        {"no scene object", false, "找不到名为 'gameScenario' 的 GameObject。"},
        {"object without a hub", true, "在 'gameScenario' 上未找到 controlHub 组件。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both cases expect the same outsideControls message after the click, so one left from the
        // first would let the second pass wrongly.
        tw.log().Clear();
        BuildWith(
            [&](ks::World& w, ks::GameObject& canvas) {
                if (c.hubObject) w.CreateObject("gameScenario");
                ks::GameObject& pad = Holder(w, canvas, "Pad");
                Widget(w, pad, "Acelerador", {100, 100, 200, 200});
                ks::GameObject& rev = Widget(w, pad, "Button_rev", {400, 100, 200, 200});
                pad.AddComponent<AceleraFrena>().ReverseButton = rev.AddComponent<ks::Button>();
            },
            1920, 1080, false);
        EXPECT_NE(tw.Problems().find(c.said), std::string::npos) << tw.Problems();
        Click({200, 200});
        EXPECT_NE(tw.Problems().find("outsideControls 未初始化！"), std::string::npos) << tw.Problems();
        Click({500, 200});  // the reverse click has no hub to write either, and does not fail
    }
}

TEST_F(ButtonPads, PressWithNothingUnderThePointerIsReported) {
    BuildPad(false);
    ks::PointerEventData e;
    // Calls the handler directly with a default event, because a mouse press on a button would
    // arrive with an object under the pointer.
    tw.world().FindObjectOfType<AceleraFrena>()->OnPointerDown(e);
    EXPECT_NE(tw.Problems().find("PointerEventData 的 pointerEnter 为空。"), std::string::npos);
    EXPECT_EQ(hub->Vertical, 0.0f);
}

}  // namespace
}  // namespace kickstand::test
