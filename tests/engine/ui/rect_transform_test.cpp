// Placing rectangles in their parents, the canvas's scale, and converting screen points into a
// widget's local space the way the touch joystick reads it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/safe_area.h"
#include "ui_fixture.h"

namespace ks::test {
namespace {

// Checks where UI rectangles end up and how screen pixels turn into widget-local points. The first
// test calls the placement function directly; the others build widgets in a test world through the
// fixture and change the screen size, the safe-area insets or a camera's viewport. Results are
// then read from the transforms, or from the nodes the UI system lays out for drawing. The screen
// size and insets are shared static state, so the fixtures reset them after a test. Tests that
// read laid-out nodes or send pointer input step the world after changing the insets.
TEST(RectPlacement, AnchorsPivotAndSizeGiveTheRectangle) {
    const Rect parent(0, 0, 1000, 500);
    struct Case {
        const char* why;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // Size is the anchor span plus sizeDelta, and the position moves the pivot away from the
    // anchor. For the corner case the pivot lands at (1000 - 20, 0 + 30) = (980, 30); with the
    // pivot on the right edge, the left edge is 980 - 200 = 780. For the top band the upper edge
    // is 500 - 10 = 490 and the height 80, so the bottom is 410.
    const Case cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {450, 225, 100, 50}},
        {"bottom-right pivot at the bottom-right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 30},
         {200, 100},
         {780, 30, 200, 100}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 960, 480}},
        {"stretched across the top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {0, 410, 1000, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta),
                  c.expected);
    }
}

class CanvasScale : public UiFixture {};

// Only the height sets the scale, so the canvas stays 1080 units high and its width follows the
// aspect ratio.
TEST_F(CanvasScale, MatchesTheReferenceHeightOnAnyScreen) {
    struct Case {
        int w, h;
        float scale, canvasWidth;
    };
    // The width is the pixel width divided by the scale: 1024 / (768 / 1080) = 1440 units on a 4:3
    // screen, and 2400 / 1 = 2400 on a wide one.
    const Case cases[] = {{1920, 1080, 1.0f, 1920.0f},
                          {1280, 720, 2.0f / 3.0f, 1920.0f},
                          {2400, 1080, 1.0f, 2400.0f},
                          {1024, 768, 768.0f / 1080.0f, 1440.0f}};
    Canvas* canvas = nullptr;
    tw.Build([&](World& w) { canvas = MakeCanvas(w).GetComponent<Canvas>().get(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // No step follows the resize, so the canvas has to answer for the new screen size as soon
        // as it is asked.
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->canvasRect().height, 1080.0f, 1e-2f);
        EXPECT_NEAR(canvas->canvasRect().width, c.canvasWidth, 1e-2f);
    }
}

TEST_F(CanvasScale, AWidgetKeepsItsShareOfTheScreen) {
    RectTransform* r = nullptr;
    tw.Build([&](World& w) {
        r = MakeImage(w, MakeCanvas(w), "W", {960, 540, 480, 270}).GetComponent<RectTransform>().get();
    });
    // The widget was made in canvas units at scale 1. At 720 pixels high the scale is 2/3, which
    // takes 960, 540, 480 and 270 to 640, 360, 320 and 180.
    Screen::SetSize(1280, 720);
    EXPECT_EQ(r->screenRect(), Rect(640, 360, 320, 180));
}

// The joystick background of the touch controls: pivot at its bottom-right corner, so a point in
// local space maps to x = 2 p.x / w + 1 and z = 2 p.y / h - 1.
class JoystickConversion : public UiFixture {
protected:
    // Sets the screen size before building, and returns a pointer to a transform that the world's
    // object owns.
    RectTransform* Background(Vector2 screenSize) {
        Screen::SetSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        RectTransform* r = nullptr;
        tw.Build([&](World& w) {
            GameObject& canvas = MakeCanvas(w);
            GameObject& bg = w.CreateObject("JoyStick", &canvas.transform());
            r = &bg.AddComponent<RectTransform>();
            r->SetAnchor({0, 0});
            r->pivot = {1, 0};
            r->anchoredPosition = {500, 40};  // its bottom-right corner, canvas units
            // With the pivot at the bottom-right, the widget reaches left and up from (500, 40):
            // it covers x 100 to 500 and y 40 to 340 in canvas units.
            r->sizeDelta = {400, 300};
        });
        return r;
    }
    // Local points are measured from the pivot, so x runs from -400 to 0 and y from 0 to 300 here.
    // That is why x adds 1 while y subtracts 1: -400 gives 2 * -400 / 400 + 1 = -1, and 300 gives
    // 2 * 300 / 300 - 1 = 1.
    static Vector2 Stick(const RectTransform& r, Vector2 local) {
        const Rect size = r.rect();
        return {2 * local.x / size.width + 1, 2 * local.y / size.height - 1};
    }
};

// The same canvas points must give the same stick values on both screens, which shows that the
// conversion divides the canvas scale out again.
TEST_F(JoystickConversion, EdgesGiveMinusOneToOne) {
    for (const Vector2 screen : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x));
        RectTransform* r = Background(screen);
        const float s = screen.y / 1080.0f;  // pixels per canvas unit
        struct Case {
            const char* why;
            Vector2 canvasPoint;
            Vector2 stick;
        };
        // The last case lies off both the edges and the centre: x 200 is local -300, giving -600 /
        // 400 + 1 = -0.5, and y 265 is local 225, giving 450 / 300 - 1 = 0.5.
        const Case cases[] = {
            {"left edge, bottom", {100, 40}, {-1, -1}},
            {"right edge, top", {500, 340}, {1, 1}},
            {"centre", {300, 190}, {0, 0}},
            {"right edge, middle", {500, 190}, {1, 0}},
            {"a quarter in from the left, three quarters up", {200, 265}, {-0.5f, 0.5f}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            Vector2 local;
            // The conversion takes pixels, so the canvas point is scaled first: at 720 high, (300,
            // 190) is passed as (200, 126.67).
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, c.canvasPoint * s,
                                                                                 nullptr, local));
            const Vector2 stick = Stick(*r, local);
            EXPECT_NEAR(stick.x, c.stick.x, 1e-4f);
            EXPECT_NEAR(stick.y, c.stick.y, 1e-4f);
        }
    }
}

TEST_F(JoystickConversion, FailsWithoutACanvasOrForANonNumber) {
    RectTransform* r = Background({1920, 1080});
    // A recognisable value rather than zero, so that a write made by the failing call would show.
    Vector2 local{7, 7};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {nan, 10}, nullptr, local));
    EXPECT_EQ(local, Vector2(7, 7)) << "left alone on failure";

    RectTransform* loose = nullptr;
    // Created without a parent and without a Canvas, so there is no canvas to give the transform a
    // scale or a place on the screen.
    tw.Build([&](World& w) { loose = &w.CreateObject("NoCanvas").AddComponent<RectTransform>(); });
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*loose, {10, 10}, nullptr, local));
}

TEST_F(JoystickConversion, CameraCanvasConvertsWithinTheCamerasViewport) {
    Camera* camera = nullptr;
    RectTransform* r = nullptr;
    tw.Build([&](World& w) {
        camera = &w.CreateObject("Cam").AddComponent<Camera>();
        // The viewport is given in fractions of the screen, so this one starts at pixel x 960 and
        // is 960 wide and 1080 high.
        camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of a 1920 x 1080 screen
        GameObject& canvas = MakeCanvas(w);
        canvas.GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        canvas.GetComponent<Canvas>()->worldCamera = camera;
        r = MakeImage(w, canvas, "W", {0, 0, 100, 100}).GetComponent<RectTransform>().get();
    });
    Vector2 local;
    // The canvas begins at the viewport's left edge, so screen x 1010 is 50 inside it. The full
    // height is in view, which keeps the scale at one pixel per unit.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {960 + 50, 25}, camera, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
    // Without the viewport's offset, (50, 25) would fall inside the 100 x 100 widget, so this
    // catches a conversion that reads against the whole screen.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {50, 25}, camera))
        << "left half is not its";

    // An empty viewport has no area to map a point into, so the conversion has to report failure
    // rather than divide by its zero size.
    camera->rect = {0, 0, 0, 0};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {10, 10}, camera, local))
        << "a camera that shows nothing";
}

class SafeAreaLayout : public UiFixture {
protected:
    void TearDown() override {
        // The insets are static and would otherwise shift the widgets of whichever test runs next
        // in the same process.
        SafeArea::SetInsets({});
        UiFixture::TearDown();
    }
};

TEST_F(SafeAreaLayout, WidgetsUnderAFitterStayClearOfTheNotch) {
    GameObject* corner = nullptr;
    tw.Build([&](World& w) {
        GameObject& canvas = MakeCanvas(w);
        GameObject& safe = w.CreateObject("Safe", &canvas.transform());
        safe.AddComponent<RectTransform>();
        safe.AddComponent<SafeAreaFitter>();
        corner = &MakeImage(w, safe, "Corner", {0, 0, 100, 100});
    });
    // The first inset is the left margin and the last the bottom one: the widget at (0, 0) is
    // expected at (120, 30), moved but not shrunk.
    SafeArea::SetInsets({120, 0, 0, 30});
    tw.Step();
    const UiSystem& ui = *tw.world().FindSystem<UiSystem>();
    const auto& nodes = ui.tree().nodes();
    const auto it =
        std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object.get() == corner; });
    // The iterator is dereferenced next, so a missing node has to end the test here.
    ASSERT_NE(it, nodes.end());
    EXPECT_EQ(it->pixels, Rect(120, 30, 100, 100));

    SafeArea::SetInsets({2000, 0, 0, 0});  // nonsense from the platform: ignored
    tw.Step();
    // A left inset of 2000 is wider than the 1920-pixel screen. The result is the full screen, not
    // the area left by the earlier valid insets.
    EXPECT_EQ(SafeArea::Of(1920, 1080), Rect(0, 0, 1920, 1080));
}

// Holds two readings of a widget's place together: the node laid out for drawing, and the
// transform's own conversions. If they drift apart, a widget is drawn in one place and read in
// another.
TEST_F(SafeAreaLayout, ConversionsReadPointsAgainstTheDrawnRectangles) {
    // Straight under the fitter, and a centred child of a stretched panel under it.
    RectTransform* corner = nullptr;
    RectTransform* inner = nullptr;
    tw.Build([&](World& w) {
        GameObject& canvas = MakeCanvas(w);
        GameObject& safe = w.CreateObject("Safe", &canvas.transform());
        safe.AddComponent<RectTransform>();
        safe.AddComponent<SafeAreaFitter>();
        corner = MakeImage(w, safe, "Corner", {10, 20, 100, 100}).GetComponent<RectTransform>().get();
        GameObject& panel = w.CreateObject("Panel", &safe.transform());
        panel.AddComponent<RectTransform>().Stretch();
        GameObject& in = MakeImage(w, panel, "Inner", {0, 0, 200, 80});
        inner = in.GetComponent<RectTransform>().get();
        // MakeImage anchors to the bottom-left. Moving anchor and pivot to the middle, with a zero
        // position, makes the place depend on the panel's size as well as its origin, so margins
        // on opposite sides both count.
        inner->SetAnchor({0.5f, 0.5f});
        inner->pivot = {0.5f, 0.5f};
        inner->anchoredPosition = {};
    });
    struct Case {
        const char* why;
        int screenW, screenH;
        // The 960 x 540 case has a scale of 0.5, so the 100-unit corner widget is 50 pixels wide;
        // mixing up pixels and canvas units would go unnoticed at scale 1.
        SafeAreaInsets insets;
    } cases[] = {
        {"notch on the left, bar at the bottom", 1920, 1080, {120, 0, 0, 30}},
        {"margins on every side", 1920, 1080, {90, 60, 45, 30}},
        {"half the pixels per canvas unit", 960, 540, {80, 20, 10, 40}},
    };
    const UiSystem& ui = *tw.world().FindSystem<UiSystem>();
    // Looks the node up in the current tree on each call, since the layout changes between cases.
    // A transform without a node records a failure and yields an empty rectangle, and the test
    // runs on.
    auto drawn = [&](const RectTransform* r) {
        for (const UiNode& n : ui.tree().nodes())
            if (n.rect.get() == r) return n.pixels;
        ADD_FAILURE() << "not in the tree";
        return Rect{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Screen::SetSize(c.screenW, c.screenH);
        SafeArea::SetInsets(c.insets);
        // Lays the tree out again for the new screen and insets; the nodes read below come from
        // this step.
        tw.Step();
        for (const RectTransform* r : {corner, inner}) {
            SCOPED_TRACE(r->gameObject().name());
            const Rect pixels = drawn(r);
            const Rect screen = r->screenRect();
            EXPECT_NEAR(screen.x, pixels.x, 1e-3f);
            EXPECT_NEAR(screen.y, pixels.y, 1e-3f);
            EXPECT_NEAR(screen.width, pixels.width, 1e-3f);
            EXPECT_NEAR(screen.height, pixels.height, 1e-3f);

            // Relative to the pivot: the corner widget's starts at (0, 0), the centred one's at
            // (-100, -40). The drawn corners must convert to exactly these ends.
            const Rect local = r->rect();
            Vector2 at;
            ASSERT_TRUE(
                RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, pixels.position(), nullptr, at));
            EXPECT_NEAR(at.x, local.x, 1e-3f) << "the drawn bottom-left corner is the local one";
            EXPECT_NEAR(at.y, local.y, 1e-3f);
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *r, {pixels.x + pixels.width, pixels.y + pixels.height}, nullptr, at));
            EXPECT_NEAR(at.x, local.x + local.width, 1e-3f);
            EXPECT_NEAR(at.y, local.y + local.height, 1e-3f);
            EXPECT_TRUE(
                RectTransformUtility::RectangleContainsScreenPoint(*r, pixels.position() + Vector2{1, 1}));
            EXPECT_FALSE(
                RectTransformUtility::RectangleContainsScreenPoint(*r, pixels.position() - Vector2{1, 1}))
                << "just outside what is drawn, where the notch pushed it from";
        }
    }
}

// Sends real pointer input through the UI, then converts the position the handler received, which
// is the path a joystick widget depends on.
TEST_F(SafeAreaLayout, FingersOnAWidgetUnderAFitterHitWhatIsDrawn) {
    PointerSpy* spy = nullptr;
    tw.Build([&](World& w) {
        GameObject& canvas = MakeCanvas(w);
        GameObject& safe = w.CreateObject("Safe", &canvas.transform());
        safe.AddComponent<RectTransform>();
        safe.AddComponent<SafeAreaFitter>();
        spy = &MakeImage(w, safe, "Pad", {0, 0, 100, 100}).AddComponent<PointerSpy>();
    });
    SafeArea::SetInsets({150, 0, 0, 50});
    tw.Step();
    // With these insets the pad covers (150, 50) to (250, 150), so the press lands 5 pixels inside
    // both edges.
    MouseDown({155, 55});
    MouseUp({155, 55});
    MouseClick({50, 20});  // where the widget would be without the margins
    // The second click also presses the button, so a count of one shows that the press at the
    // unshifted place missed the pad.
    EXPECT_EQ(spy->Count("down"), 1);
    const RectTransform& r = *spy->GetComponent<RectTransform>();
    Vector2 local;
    // The first event heard is the press, so its position is (155, 55).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, spy->heard.front().position,
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 5, 1e-3f) << "the finger's point in the widget, as a joystick reads it";
    EXPECT_NEAR(local.y, 5, 1e-3f);
}

}  // namespace
}  // namespace ks::test
