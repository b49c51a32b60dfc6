/*
 * Shows, places and lights the on-screen riding controls. Awake finds the hub, sets the first
 * visibility and saves the buttons' normal colours, which LightPressed later starts from. Update
 * can reveal the overlay on a touch, lays it out when the screen has changed and follows the
 * reverse state; LateUpdate then lights held buttons and sets the ESP lamps. While the overlay is
 * hidden, both frame methods stop early.
 */
#include "bike/touch/touch_overlay.h"

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace kickstand {

namespace {
// How much brighter a held button draws.
constexpr float kPressedAlpha = 1.0f;
constexpr float kPressedLift = 1.35f;
// Labels take this share of their button's height.
constexpr float kLabelShare = 0.2f;

// Puts a widget's bottom-left corner at the given rectangle, moved by the offset, and sizes its
// text children to match. A height of 250 gives font size 50, while a height of 80 gets the floor
// of 18 instead of 16.
void Place(ks::RectTransform* r, ks::Rect at, ks::Vector2 offset) {
    if (!r) return;
    at.x += offset.x;
    at.y += offset.y;
    r->SetAnchor({0.0f, 0.0f});
    r->sizeDelta = at.size();
    // The anchored position locates the pivot, not the corner: a widget 200 wide at x 40 with
    // pivot.x 1 gets 240.
    r->anchoredPosition = {at.x + r->pivot.x * at.width, at.y + r->pivot.y * at.height};
    // A label under the button keeps a size readable on the button.
    for (ks::Transform* child : r->transform().children())
        if (ks::Text* t = child->gameObject().GetComponent<ks::Text>().get())
            t->fontSize = ks::Mathf::Max(18, static_cast<int>(at.height * kLabelShare));
}
}  // namespace

void TouchOverlay::Awake() {
    hub_ = FindControlHub("gameScenario");
    Show(showAlways);
    litCount_ = 0;
    for (const ks::Handle<ks::RectTransform>& r :
         {throttle, fullThrottle, brake, rearBrake, small[0], small[1], small[2]}) {
        // Entries are packed without gaps, so litCount_ is both the next free slot and the bound
        // of LightPressed's loop.
        if (!r || litCount_ >= static_cast<int>(lit_.size())) continue;
        if (ks::Handle<ks::Image> image = r->GetComponent<ks::Image>())
            lit_[static_cast<std::size_t>(litCount_++)] = {image, image->color};
    }
}

void TouchOverlay::Show(bool show) {
    if (ks::GameObject* c = canvas.get(); c && c->activeSelf() != show) c->SetActive(show);
}

void TouchOverlay::Update() {
    // Comes before the early return so that a touch can reveal the overlay and have it laid out in
    // the same frame.
    if (!shown() && showOnFirstTouch && ks::Input::touchCount() > 0) Show(true);
    if (!shown()) return;
    LayOut();
    if (ks::GameObject* lamp = reverseLamp.get(); lamp && lamp->activeSelf() != MyBike::isReverseOn)
        lamp->SetActive(MyBike::isReverseOn);
}

void TouchOverlay::LateUpdate() {
    if (!shown()) return;
    LightPressed();
    // After the hub's own frame tick, which may have forced the aid on or off.
    if (!hub_) hub_ = FindControlHub("gameScenario");
    const bool esp = hub_ && hub_->ESPMode;
    if (ks::GameObject* on = espOnLamp.get(); on && on->activeSelf() != esp) on->SetActive(esp);
    // The off lamp needs changing exactly when its state equals esp, hence the opposite
    // comparison. With no hub esp is false, so this lamp is the one shown.
    if (ks::GameObject* off = espOffLamp.get(); off && off->activeSelf() == esp) off->SetActive(!esp);
}

void TouchOverlay::LayOut() {
    const int w = ks::Screen::width(), h = ks::Screen::height();
    const float dpi = ks::Screen::dpi();
    const ks::SafeAreaInsets& margins = ks::SafeArea::insets();
    // Runs on each shown frame, so it returns at once unless the size, density or an inset differs
    // from the last layout.
    if (w == screenW_ && h == screenH_ && dpi == dpi_ && margins.left == insets_.left &&
        margins.right == insets_.right && margins.top == insets_.top && margins.bottom == insets_.bottom)
        return;
    const ks::RectTransform* anyWidget = joystick ? joystick.get() : throttle.get();
    const ks::Canvas* c = anyWidget ? anyWidget->canvas() : nullptr;
    // The new values are stored only past this point, so a frame without a usable canvas leaves
    // the layout to be tried again on the next.
    if (!c || c->scaleFactor() <= 0.0f) return;
    screenW_ = w;
    screenH_ = h;
    dpi_ = dpi;
    insets_ = margins;
    const float scale = c->scaleFactor();
    const ks::Rect safe = ks::SafeArea::Of(static_cast<float>(w), static_cast<float>(h));
    // The safe size goes in as canvas units but safe.y stays in pixels, as the layout expects: at
    // scale 2, a safe area of 2400 by 1080 pixels is laid out as 1200 by 540 units.
    const TouchLayout l = LayOutTouchControls(safe.size() / scale, scale, dpi, safe.y);
    // Placed against the whole canvas, moved in by the safe area's margins: the widgets' own
    // rectangles (which the joystick reads the finger against) then agree with what is drawn.
    const ks::Vector2 in = safe.position() / scale;
    Place(joystick.get(), l.joystick, in);
    Place(throttle.get(), l.throttle, in);
    Place(fullThrottle.get(), l.fullThrottle, in);
    Place(brake.get(), l.brake, in);
    Place(rearBrake.get(), l.rearBrake, in);
    for (std::size_t i = 0; i < small.size(); ++i) Place(small[i].get(), l.small[i], in);
    world().System<ks::UiSystem>().MarkTreeChanged();
}

void TouchOverlay::LightPressed() {
    const ks::EventSystem& events = world().System<ks::UiSystem>().events();
    // Matches the object the press landed on and requires the pointer to be still pressed; an id
    // the event system does not know counts as not holding.
    auto heldBy = [&](int pointerId, const ks::GameObject& o) {
        const ks::PointerEventData* d = events.Find(pointerId);
        return d && d->pressed && d->rawPointerPress.get() == &o;
    };
    for (int i = 0; i < litCount_; ++i) {
        Lit& l = lit_[static_cast<std::size_t>(i)];
        ks::Image* image = l.image.get();
        if (!image) continue;
        // The id -1 stands for the mouse, so a click lights a button just as a finger does.
        bool held = heldBy(-1, image->gameObject());
        for (const ks::Touch& t : ks::Input::touches())
            held = held || heldBy(t.fingerId, image->gameObject());
        // Starting from the saved colour each time keeps the lift from building up over frames and
        // restores the button once it is let go. A channel of 0.6 becomes 0.81, and 0.8 is capped
        // at 1.
        ks::Color c = l.normal;
        if (held)
            c = {ks::Mathf::Min(c.r * kPressedLift, 1.0f), ks::Mathf::Min(c.g * kPressedLift, 1.0f),
                 ks::Mathf::Min(c.b * kPressedLift, 1.0f), kPressedAlpha};
        image->color = c;
    }
}

}  // namespace kickstand
