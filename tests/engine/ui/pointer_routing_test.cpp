// Pointer routing: which widget a press, drag, release and click reach, for the mouse and for
// several fingers at once.

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace ks::test {
namespace {

// Sends mouse and touch input at fixed positions into small canvases and checks which widget hears
// it. A PointerSpy records each event it hears in order, so the tests compare counts, positions,
// pointer ids and the object under the pointer. Counts add up over a test: a later check that
// still expects 1 means nothing new was heard. Most tests build one scene, while the table tests
// build one per case and then change it.
class PointerRouting : public UiFixture {};

TEST_F(PointerRouting, PressOnButtonInsidePanelReachesTheButtonAndClicks) {
    int clicks = 0;
    PointerSpy* panelSpy = nullptr;
    tw.Build([&](World& w) {
        GameObject& canvas = MakeCanvas(w);
        GameObject& panel = MakeImage(w, canvas, "Panel", {100, 100, 800, 600});
        panelSpy = &panel.AddComponent<PointerSpy>();
        // Placed relative to the panel: 100 + 50 puts its left and top edges at 150.
        MakeButton(w, panel, "Play", {50, 50, 200, 80}, &clicks);
    });
    MouseClick({200, 190});  // inside Play (150..350, 150..230)
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(panelSpy->heard.empty()) << "the button took the press; its panel hears nothing";

    MouseClick({600, 500});  // on the panel, off the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelSpy->Count("down"), 1);
    EXPECT_EQ(panelSpy->Count("click"), 1);
}

TEST_F(PointerRouting, EventsBubbleToTheFirstParentThatHandlesThem) {
    PointerSpy* padSpy = nullptr;
    tw.Build([&](World& w) {
        GameObject& canvas = MakeCanvas(w);
        // The pad has no image of its own, so the pointer can only hit its two children, and the
        // events must climb to the spy from there.
        GameObject& pad = w.CreateObject("Pad", &canvas.transform());
        pad.AddComponent<RectTransform>().Stretch();
        padSpy = &pad.AddComponent<PointerSpy>();
        MakeImage(w, pad, "Acelerador", {1500, 100, 200, 200});
        MakeImage(w, pad, "Freno", {1200, 100, 200, 200});
    });
    MouseDown({1550, 150});
    MouseUp({1250, 150});  // lifted over another button of the pad
    // Guards the front() calls below, which need a list that is not empty.
    ASSERT_GE(padSpy->heard.size(), 2u);
    EXPECT_EQ(padSpy->heard.front().what, "down");
    EXPECT_EQ(padSpy->heard.front().enter, "Acelerador") << "the object under the pointer at the press";
    EXPECT_EQ(padSpy->Count("up"), 1);
    // A click compares the handlers found at the press and at the lift, not the images: Acelerador
    // and Freno both lead to the pad.
    EXPECT_EQ(padSpy->Count("click"), 1) << "lifted over the same handler, the pad";

    MouseDown({1550, 150});
    // Over neither image, so no handler is found at the lift and the click count stays at 1.
    MouseUp({10, 1000});  // lifted off the pad
    EXPECT_EQ(padSpy->Count("up"), 2) << "the pad took the press, so it hears the lift anywhere";
    EXPECT_EQ(padSpy->Count("click"), 1);
}

TEST_F(PointerRouting, ButtonThatCannotBeUsedGetsNoClick) {
    struct Case {
        const char* why;
        // A plain function pointer is enough because the lambdas capture nothing. They get the
        // panel and the button as arguments.
        void (*disable)(GameObject& panel, Button& button);
    };
    const Case cases[] = {
        {"not interactable", [](GameObject&, Button& b) { b.interactable = false; }},
        {"button component disabled", [](GameObject&, Button& b) { b.SetEnabled(false); }},
        {"panel group not interactable",
         [](GameObject& p, Button&) { p.AddComponent<CanvasGroup>().interactable = false; }},
        {"panel inactive", [](GameObject& p, Button&) { p.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int clicks = 0;
        GameObject* panel = nullptr;
        Button* button = nullptr;
        tw.Build([&](World& w) {
            GameObject& canvas = MakeCanvas(w);
            panel = &MakeImage(w, canvas, "Panel", {0, 0, 1000, 1000});
            button = &MakeButton(w, *panel, "B", {100, 100, 200, 200}, &clicks);
        });
        // Applied after the build, so the button must react to a change made while it is live and
        // not only to its initial state.
        c.disable(*panel, *button);
        MouseClick({150, 150});
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(PointerRouting, DisabledButtonShowsItsDisabledTintAndPressedOneItsPressedTint) {
    int clicks = 0;
    Button* button = nullptr;
    tw.Build([&](World& w) { button = &MakeButton(w, MakeCanvas(w), "B", {100, 100, 200, 200}, &clicks); });
    Graphic& g = *button->targetGraphic;
    EXPECT_EQ(button->state(), SelectionState::Normal);
    MouseDown({150, 150});
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    // The tint is applied by hand before it is read, so the check does not depend on when a frame
    // would do it.
    button->ApplyTint();
    EXPECT_EQ(g.canvasTint(), button->colors.pressedColor);
    MouseUp({150, 150});
    EXPECT_EQ(button->state(), SelectionState::Normal);
    // Changed after the release, so the disabled tint is tested from the normal state and not from
    // a held press.
    button->interactable = false;
    button->ApplyTint();
    EXPECT_EQ(g.canvasTint(), button->colors.disabledColor);
}

TEST_F(PointerRouting, DragReportsEveryPositionOncePastTheThreshold) {
    PointerSpy* spy = nullptr;
    tw.Build([&](World& w) {
        spy = &MakeImage(w, MakeCanvas(w), "JoyStick", {0, 0, 400, 400}).AddComponent<PointerSpy>();
    });
    MouseDown({100, 100});
    MouseMove({104, 100});  // under the 10-pixel threshold
    // About 32 pixels from the press (30 across, 10 down), so the drag starts here and reports
    // this position.
    MouseMove({130, 110});
    MouseMove({600, 700});  // off the widget: the drag goes on
    MouseUp({600, 700});
    std::vector<Vector2> drags;
    for (const auto& h : spy->heard)
        if (h.what == "drag") drags.push_back(h.position);
    // Two drags for three moves: the one at 104 is dropped, not reported late, and the lift at the
    // last position adds none.
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], Vector2(130, 110));
    EXPECT_EQ(drags[1], Vector2(600, 700));
    EXPECT_EQ(spy->Count("up"), 1);
    EXPECT_EQ(spy->Count("click"), 0) << "lifted off the widget";
}

TEST_F(PointerRouting, TwoFingersOnTwoWidgetsStayIndependent) {
    PointerSpy *left = nullptr, *right = nullptr;
    tw.Build([&](World& w) {
        GameObject& canvas = MakeCanvas(w);
        left = &MakeImage(w, canvas, "Left", {0, 0, 500, 500}).AddComponent<PointerSpy>();
        right = &MakeImage(w, canvas, "Right", {1400, 0, 500, 500}).AddComponent<PointerSpy>();
    });
    // Both touches are queued before a single step, so one frame has to start two presses and keep
    // them apart by id.
    input().Enqueue(TouchDown{3, {100, 100}});
    input().Enqueue(TouchDown{7, {1500, 100}});
    tw.Step();
    input().Enqueue(TouchMoved{3, {200, 250}});
    tw.Step();
    input().Enqueue(TouchUp{7, {1500, 100}});
    tw.Step();
    // Finger 3 moves again after finger 7 has lifted, which shows that ending one touch does not
    // end the other's drag.
    input().Enqueue(TouchMoved{3, {220, 260}});
    tw.Step();

    // Asserted because the check of the third event reads index 2.
    ASSERT_EQ(right->heard.size(), 3u) << "down, up, click of finger 7 alone";
    for (const auto& h : right->heard) EXPECT_EQ(h.pointerId, 7);
    EXPECT_EQ(right->heard[2].what, "click");
    EXPECT_EQ(left->Count("down"), 1);
    // One for each move of finger 3. The first, of 100 by 150 pixels, is far past the drag
    // threshold.
    EXPECT_EQ(left->Count("drag"), 2);
    EXPECT_EQ(left->Count("up"), 0) << "finger 3 is still down after finger 7 lifted";
    for (const auto& h : left->heard) EXPECT_EQ(h.pointerId, 3);
}

TEST_F(PointerRouting, TheTopmostBlockingWidgetTakesThePointer) {
    struct Case {
        const char* why;
        void (*setUp)(GameObject& over, GameObject& overCanvas);
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling draws over", [](GameObject&, GameObject&) {}, "Over"},
        {"raycast target off lets it through",
         [](GameObject& o, GameObject&) { o.GetComponent<Image>()->raycastTarget = false; }, "Under"},
        {"group not blocking lets it through",
         [](GameObject& o, GameObject&) { o.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Under"},
        {"transparent group still blocks",
         [](GameObject& o, GameObject&) { o.AddComponent<CanvasGroup>().alpha = 0.0f; }, "Over"},
        {"canvas of lower order sits below",
         [](GameObject&, GameObject& c) { c.GetComponent<Canvas>()->sortingOrder = -1; }, "Under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PointerSpy *under = nullptr, *over = nullptr;
        GameObject *overObject = nullptr, *overCanvas = nullptr;
        tw.Build([&](World& w) {
            GameObject& canvas = MakeCanvas(w, "Back");
            under = &MakeImage(w, canvas, "Under", {0, 0, 500, 500}).AddComponent<PointerSpy>();
            overCanvas = &MakeCanvas(w, "Front");
            overObject = &MakeImage(w, *overCanvas, "Over", {100, 100, 500, 500});
            over = &overObject->AddComponent<PointerSpy>();
        });
        // Runs on the finished scene, so each case differs from the first by a single property.
        c.setUp(*overObject, *overCanvas);
        // Lies in both images: Under spans 0..500 and Over 100..600, so only the routing rules
        // decide between them.
        MouseClick({200, 200});
        // Compared as strings, since == on two const char pointers would compare addresses.
        const PointerSpy* got = std::string(c.expected) == "Over" ? over : under;
        const PointerSpy* other = got == over ? under : over;
        EXPECT_EQ(got->Count("click"), 1);
        // The loser must hear nothing at all. A stray "down" would fail here even without a click.
        EXPECT_TRUE(other->heard.empty());
    }
}

TEST_F(PointerRouting, ClickListenerThatDestroysItsButtonIsSafe) {
    int clicks = 0;
    Button* button = nullptr;
    tw.Build([&](World& w) { button = &MakeButton(w, MakeCanvas(w), "B", {0, 0, 200, 200}, &clicks); });
    // Runs while the click is still being delivered, in addition to the listener that counts
    // clicks, so the button is destroyed under its own event.
    button->onClick.AddListener([&] { Destroy(button->gameObject()); });
    MouseClick({50, 50});
    EXPECT_EQ(clicks, 1);
    // The same point must now find no button. The test does not use its pointer to the button from
    // here on.
    MouseClick({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(PointerRouting, PressDataCarriesThePressCameraOfACameraCanvas) {
    PointerSpy* spy = nullptr;
    Camera* camera = nullptr;
    // A second handler on the same object as the spy, kept to read the camera from the event data.
    // Both must hear the press, so this also shows that one handler does not hide the other.
    struct PressCamera final : Component, PointerDownHandler {
        Camera* seen = nullptr;
        void OnPointerDown(PointerEventData& e) override { seen = e.pressEventCamera.get(); }
    };
    PressCamera* probe = nullptr;
    tw.Build([&](World& w) {
        camera = &w.CreateObject("Cam").AddComponent<Camera>();
        GameObject& canvas = MakeCanvas(w);
        canvas.GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        // The press data can only name this camera if the routing takes it from the canvas that
        // was hit.
        canvas.GetComponent<Canvas>()->worldCamera = camera;
        GameObject& pad = MakeImage(w, canvas, "Pad", {0, 0, 300, 300});
        spy = &pad.AddComponent<PointerSpy>();
        probe = &pad.AddComponent<PressCamera>();
    });
    MouseDown({10, 10});
    EXPECT_EQ(spy->Count("down"), 1);
    EXPECT_EQ(probe->seen, camera);
}

}  // namespace
}  // namespace ks::test
