// The Widgets scene played with the mouse, headless: buttons count and sound, the locked one stays
// silent, the joystick reads -1..1 at its edges and recentres on release.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "scenes/widgets/widgets_behaviours.h"
#include "scenes/widgets/widgets_scene.h"
#include "support/test_world.h"

namespace ks {
namespace {

// Plays the Widgets scene in a headless TestWorld by queueing mouse events, then reads the state
// its components are left in. Pointer positions come from the widgets' own screen rectangles, and
// input goes through Mouse, which steps a frame so that checks see its effect. SetUp fixes the
// screen size before building and runs one frame before any rectangle is read. That size is
// global, so TearDown sets another for the tests that follow.
class WidgetsScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);  // one canvas unit per pixel
        tw.Build(BuildWidgetsScene, "Widgets");
        tw.Step();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    // A missing object fails the test but yields an empty rectangle, so the handle is not
    // dereferenced.
    Rect ScreenRectOf(std::string_view name) {
        Handle<GameObject> o = tw.Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
    }
    // A positive `button` presses, a negative one releases and 0 only moves, which drags if the
    // button is already down. The move is queued first so that the press or release happens at p.
    void Mouse(Vector2 p, int button) {
        InputSystem& in = tw.world().System<InputSystem>();
        in.Enqueue(MouseMoved{p});
        if (button > 0) in.Enqueue(MouseButtonDown{0});
        if (button < 0) in.Enqueue(MouseButtonUp{0});
        tw.Step();
    }
    // Press and release fall in separate frames, as each Mouse call steps one.
    void Click(std::string_view name) {
        const Vector2 c = ScreenRectOf(name).center();
        Mouse(c, 1);
        Mouse(c, -1);
    }

    test::TestWorld tw;
};

TEST_F(WidgetsScene, PlayCountsSoundPlaysAndLockedDoesNothing) {
    const ClickCounter& counter = *tw.world().FindObjectOfType<ClickCounter>();
    const AudioSource& sound = *tw.Find("Sound")->GetComponent<AudioSource>();
    Click("Play");
    Click("Play");
    EXPECT_EQ(counter.clicks, 2);
    Click("Locked");
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_EQ(sound.oneShotCount(), 0);
    Click("Sound");
    EXPECT_EQ(sound.oneShotCount(), 1);
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(WidgetsScene, JoystickReadsItsEdgesAndRecentres) {
    const WidgetsJoystick& stick = *tw.world().FindObjectOfType<WidgetsJoystick>();
    const Rect area = ScreenRectOf("JoyStick");
    const RectTransform& knob = *tw.Find("Knob")->GetComponent<RectTransform>();
    Mouse(area.center(), 1);
    EXPECT_NEAR(stick.inputVector.x, 0.0f, 1e-3f);
    EXPECT_NEAR(stick.inputVector.z, 0.0f, 1e-3f);
    Mouse({area.xMax(), area.center().y}, 0);  // drag to the right edge
    EXPECT_NEAR(stick.inputVector.x, 1.0f, 1e-3f);
    EXPECT_NEAR(knob.anchoredPosition.x, area.width / 2, 1e-2f);
    // The corner is (-1, 1) from the centre in half-widths, of length 1.4142; scaled to length 1
    // it reads (-0.7071, 0.7071). Screen y feeds the stick's z.
    Mouse({area.xMin(), area.yMax()}, 0);  // top-left corner: kept within length 1
    EXPECT_NEAR(stick.inputVector.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(stick.inputVector.z, 0.7071f, 1e-3f);
    Mouse({area.xMin(), area.yMax()}, -1);
    // The pointer is still at the corner, so zero here comes from the release and not from its
    // position.
    EXPECT_EQ(stick.inputVector, Vector3());
    EXPECT_EQ(knob.anchoredPosition, Vector2());
}

}  // namespace
}  // namespace ks
