#pragma once
// Touch controls on a screen of chosen size (one canvas unit per pixel at 1080 high), the hub on
// "gameScenario", and pointers driven through the input layer and the interface's event system,
// as a player's mouse and fingers would.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bike/control_hub.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace kickstand::test {

class TouchFixture : public ::testing::Test {
protected:
    void TearDown() override {
        ks::Screen::SetSize(1280, 720);
        ks::Screen::SetDpi(96.0f);
    }

    /// Builds the hub, a canvas and what `controls` adds under it (its parent is the canvas).
    void BuildWith(const std::function<void(ks::World&, ks::GameObject& canvas)>& controls,
                   int screenW = 1920, int screenH = 1080, bool withHub = true) {
        ks::Screen::SetSize(screenW, screenH);
        tw.Build([&](ks::World& w) {
            if (withHub) {
                hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
                hub->ESPActivo = &w.CreateObject("ESP on");
                hub->ESPINActivo = &w.CreateObject("ESP off");
            }
            ks::GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<ks::Canvas>();
            canvas.AddComponent<ks::RectTransform>();
            controls(w, canvas);
        });
        tw.Step();
    }

    /// A widget with an image at (x, y, width, height) from its parent's bottom-left, with this pivot.
    static ks::GameObject& Widget(ks::World& w, ks::GameObject& parent, const std::string& name, ks::Rect r,
                                  ks::Vector2 pivot = {0, 0}) {
        ks::GameObject& o = w.CreateObject(name, &parent.transform());
        ks::RectTransform& t = o.AddComponent<ks::RectTransform>();
        t.SetAnchor({0, 0});
        t.pivot = pivot;
        t.anchoredPosition = {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
        t.sizeDelta = r.size();
        o.AddComponent<ks::Image>();
        return o;
    }
    /// A parent that fills the canvas, without a graphic of its own.
    static ks::GameObject& Holder(ks::World& w, ks::GameObject& parent, const std::string& name) {
        ks::GameObject& o = w.CreateObject(name, &parent.transform());
        o.AddComponent<ks::RectTransform>().Stretch();
        return o;
    }

    ks::Vector2 CentreOf(std::string_view name) {
        ks::Handle<ks::GameObject> o = tw.Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<ks::RectTransform>()->screenRect().center() : ks::Vector2{};
    }

    // The mouse (left button), one frame per call.
    void MouseDown(ks::Vector2 p) {
        Sys().Enqueue(ks::MouseMoved{p});
        Sys().Enqueue(ks::MouseButtonDown{0});
        tw.Step();
    }
    void MouseTo(ks::Vector2 p) {
        Sys().Enqueue(ks::MouseMoved{p});
        tw.Step();
    }
    void MouseUp(ks::Vector2 p) {
        Sys().Enqueue(ks::MouseMoved{p});
        Sys().Enqueue(ks::MouseButtonUp{0});
        tw.Step();
    }
    void Click(ks::Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }
    // Fingers; several calls may go into one frame when `step` is false.
    void FingerDown(int id, ks::Vector2 p, bool step = true) {
        Sys().Enqueue(ks::TouchDown{id, p});
        if (step) tw.Step();
    }
    void FingerTo(int id, ks::Vector2 p, bool step = true) {
        Sys().Enqueue(ks::TouchMoved{id, p});
        if (step) tw.Step();
    }
    void FingerUp(int id, ks::Vector2 p, bool step = true) {
        Sys().Enqueue(ks::TouchUp{id, p});
        if (step) tw.Step();
    }

    ks::InputSystem& Sys() { return tw.world().System<ks::InputSystem>(); }

    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
};

}  // namespace kickstand::test
