/*
 * Makes canvases, panels, labels and buttons as small trees of objects, with positions measured
 * from the edges of their parents. A prefab starts with MakeCanvas and hangs its widgets under the
 * root it returns, passing each panel's transform on as the parent of what goes inside. Texts made
 * here ignore pointer hits, so the image behind them receives the press.
 */
#include "scenes/prefabs/adverts/advert_ui_kit.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"

namespace kickstand::advert_ui {

// Two nested objects: the canvas itself and a full-size child that is fitted to the screen's safe
// area. The child is what is returned, so widgets placed under it keep clear of notches and
// rounded corners.
ks::Transform& MakeCanvas(ks::World& w, const std::string& name, int order) {
    ks::GameObject& canvas = w.CreateObject(name);
    canvas.AddComponent<ks::Canvas>().sortingOrder = order;
    canvas.AddComponent<ks::RectTransform>();
    ks::GameObject& safe = w.CreateObject(name + "SafeArea", &canvas.transform());
    safe.AddComponent<ks::RectTransform>().Stretch();
    safe.AddComponent<ks::SafeAreaFitter>();
    return safe.transform();
}

ks::GameObject& Panel(ks::World& w, ks::Transform& parent, const std::string& name, ks::Vector2 anchor,
                      ks::Vector2 pivot, ks::Vector2 at, ks::Vector2 size, const std::string& title) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    Place(o, anchor, pivot, at, size);
    o.AddComponent<ks::Image>().color = kPanel;
    if (!title.empty()) {
        ks::GameObject& heading = w.CreateObject(name + "Title", &o.transform());
        // Hung from the panel's top centre, 14 down and 56 high, so the title takes the first 70
        // units and contents should start below that. Taking 40 off the width leaves a margin of
        // 20 on each side. An empty title makes no heading at all.
        Place(heading, {0.5f, 1}, {0.5f, 1}, {0, -14}, {size.x - 40, 56});
        ks::Text& t = heading.AddComponent<ks::Text>();
        t.text = title;
        t.fontSize = 38;
        t.alignment = ks::TextAnchor::MiddleLeft;
        t.color = kMuted;
        t.raycastTarget = false;
    }
    return o;
}

ks::Text& Label(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& text,
                int size, ks::TextAnchor alignment, ks::Color color) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    // The label has no size of its own: it covers the parent's whole rectangle, and the alignment
    // decides where in it the text sits.
    o.AddComponent<ks::RectTransform>().Stretch();
    ks::Text& t = o.AddComponent<ks::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

ks::Button& PanelButton(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& text,
                        float y, ks::Color color, float width) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    // Anchor and pivot are both at the top centre and y grows upwards, so places inside the panel
    // are negative. With y = -90 the button runs from 90 to 158 below the parent's top, and the
    // next one needs a y of -158 or lower to avoid overlapping it.
    Place(o, {0.5f, 1}, {0.5f, 1}, {0, y}, {width, 68});
    o.AddComponent<ks::Image>().color = color;
    ks::Button& b = o.AddComponent<ks::Button>();
    b.colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    b.colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.55f};
    // Added under the button's own object, so the caption moves and hides with it, and a press on
    // the words still reaches the button.
    Label(w, o.transform(), name + "Label", text, 34, ks::TextAnchor::MiddleCenter, kInk);
    return b;
}

}  // namespace kickstand::advert_ui
