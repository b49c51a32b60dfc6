/*
 * Builds canvases, images and buttons in a test world and feeds mouse events to them, while a spy
 * component keeps what reached it. A test first builds its widgets inside the world's Build
 * callback, then calls the mouse helpers, which queue input and step the world so that it is
 * handled before they return. The screen size is static state, set before and put back after each
 * test.
 */
#pragma once
// Widgets on a 1920 x 1080 screen (one canvas unit per pixel) and pointers driven through the
// input layer, as a player's mouse and fingers would.

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

namespace ks::test {

/// Records every pointer event it hears.
class PointerSpy final : public Component,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public PointerClickHandler,
                         public DragHandler {
public:
    // Holds copies, so a test can look at an event after its dispatch is over.
    struct Heard {
        std::string what;
        int pointerId;
        Vector2 position;
        std::string enter;  // name of the object under the pointer
    };
    std::vector<Heard> heard;

    // Counts exact matches of the words passed to Record: "down", "up", "click" or "drag".
    int Count(std::string_view what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(PointerEventData& e) override { Record("click", e); }
    void OnDrag(PointerEventData& e) override { Record("drag", e); }

private:
    void Record(const char* what, const PointerEventData& e) {
        // The name is left empty when the event has no object under the pointer.
        heard.push_back({what, e.pointerId, e.position, e.pointerEnter ? e.pointerEnter->name() : ""});
    }
};

class UiFixture : public ::testing::Test {
protected:
    // The canvas scales by height against 1080, so at this size widget coordinates and mouse
    // positions can be written with the same numbers.
    void SetUp() override { Screen::SetSize(1920, 1080); }
    void TearDown() override { Screen::SetSize(1280, 720); }

    // The object belongs to the world; callers get a reference to hang widgets on.
    GameObject& MakeCanvas(World& w, const std::string& name = "Canvas", int order = 0) {
        GameObject& o = w.CreateObject(name);
        o.AddComponent<Canvas>().sortingOrder = order;
        o.AddComponent<RectTransform>();
        return o;
    }
    /// A widget at (x, y) with size (wd, ht) from its parent's bottom-left (pivot bottom-left).
    GameObject& MakeImage(World& w, GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = w.CreateObject(name, &parent.transform());
        RectTransform& t = o.AddComponent<RectTransform>();
        t.SetAnchor({0, 0});
        t.pivot = {0, 0};
        t.anchoredPosition = r.position();
        t.sizeDelta = r.size();
        o.AddComponent<Image>();
        return o;
    }
    // The listener keeps the raw pointer, so the counter has to outlive any click on the button.
    Button& MakeButton(World& w, GameObject& parent, const std::string& name, Rect r, int* clicks) {
        GameObject& o = MakeImage(w, parent, name, r);
        Button& b = o.AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    InputSystem& input() { return tw.world().System<InputSystem>(); }
    // The move is queued ahead of the press in the same step, so the press happens at p and not at
    // the mouse's previous place.
    void MouseDown(Vector2 p) {
        input().Enqueue(MouseMoved{p});
        input().Enqueue(MouseButtonDown{0});
        tw.Step();
    }
    void MouseMove(Vector2 p) {
        input().Enqueue(MouseMoved{p});
        tw.Step();
    }
    void MouseUp(Vector2 p) {
        input().Enqueue(MouseMoved{p});
        input().Enqueue(MouseButtonUp{0});
        tw.Step();
    }
    // Takes two steps: the press is handled in one and the release in the next.
    void MouseClick(Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }

    TestWorld tw;
};

}  // namespace ks::test
