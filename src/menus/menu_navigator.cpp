/*
 * Keeps one button focused so that menus work without a pointer. Each Update collects the usable
 * buttons, repairs the focus if its button is no longer among them, then applies axis pushes and
 * "Submit". Only buttons of the highest layer present are candidates, so a panel with a higher
 * priority takes the focus from what lies beneath. LateUpdate moves the highlight after the focus
 * has settled.
 */
#include "menus/menu_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace kickstand {

namespace {

int LayerOf(const ks::Button& b) {
    // Buttons under no layer count as priority 0, so a layer needs a positive priority to cover
    // them.
    const ks::Handle<NavigationLayer> layer = b.gameObject().GetComponentInParent<NavigationLayer>();
    return layer ? layer->priority : 0;
}

ks::Rect RectOf(const ks::Button& b) {
    const ks::Handle<ks::RectTransform> r = b.GetComponent<ks::RectTransform>();
    return r ? r->screenRect() : ks::Rect{};
}

// An axis pushed past half way this frame, having been under it before: one step per push.
int Edge(float now, float& last) {
    // Going from 0.3 to 0.8 gives 1, and staying at 0.9 then gives 0. A swing straight from 0.8 to
    // -0.8 gives -1 without a stop at the centre.
    const int step = now > 0.5f && last <= 0.5f ? 1 : now < -0.5f && last >= -0.5f ? -1 : 0;
    last = now;
    return step;
}

}  // namespace

namespace {
// Keeps the buttons of the highest layer seen so far.
void Consider(ks::Button* b, std::vector<ks::Button*>& out, int& top, bool& any) {
    if (!b->enabled() || !b->IsInteractable()) return;
    const int layer = LayerOf(*b);
    // A negative priority takes its buttons out of navigation altogether.
    if (layer < 0) return;
    // `any` tells "nothing found yet" apart from a top of 0. Priorities 0, 5, 0 in turn leave only
    // the second button: it clears the first, and the third is below the top.
    if (!any || layer > top) {
        out.clear();
        top = layer;
        any = true;
    }
    if (layer == top) out.push_back(b);
}
}  // namespace

void MenuNavigator::Walk(const ks::Transform& t, std::vector<ks::Button*>& out, int& top, bool& any) const {
    const ks::GameObject& o = t.gameObject();
    // An inactive or dying object ends the walk for its whole subtree.
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    // A parent is considered before its children, so the list follows hierarchy order and its
    // front is a stable default focus.
    if (ks::Handle<ks::Button> b = o.GetComponent<ks::Button>()) Consider(b.get(), out, top, any);
    for (const ks::Transform* child : t.children()) Walk(*child, out, top, any);
}

void MenuNavigator::Collect(std::vector<ks::Button*>& out) const {
    out.clear();
    int top = 0;
    bool any = false;
    // An empty `roots` means the whole world; roots that are set but gone yield no buttons
    // instead.
    if (roots.empty()) {
        for (ks::Button* b : world().FindObjectsOfType<ks::Button>()) Consider(b, out, top, any);
        return;
    }
    for (const ks::Handle<ks::GameObject>& r : roots)
        if (const ks::GameObject* o = r.get()) Walk(o->transform(), out, top, any);
}

std::vector<ks::Button*> MenuNavigator::Candidates() const {
    std::vector<ks::Button*> shown;
    Collect(shown);
    return shown;
}

// Expects a direction along one axis. It collects the candidates afresh, so it does not rely on an
// earlier Update, and returns false with the focus unchanged when there is nowhere to go.
bool MenuNavigator::Move(ks::Vector2 direction) {
    const std::vector<ks::Button*> shown = Candidates();
    if (!focused || std::find(shown.begin(), shown.end(), focused.get()) == shown.end()) return false;
    const ks::Rect from = RectOf(*focused);
    const bool horizontal = direction.x != 0.0f;
    ks::Button* best = nullptr;
    float bestScore = 0.0f;
    for (ks::Button* b : shown) {
        if (b == focused.get()) continue;
        const ks::Rect to = RectOf(*b);
        const ks::Vector2 d = to.center() - from.center();
        const float along = d.x * direction.x + d.y * direction.y;
        // Buttons behind, level with or at most one unit ahead of the focused one are no target.
        if (along <= 1.0f) continue;
        const float across = std::abs(horizontal ? d.y : d.x);
        // The same row (or column) first, nearest first; then within 45 degrees; then anything that way.
        const bool sameLine = horizontal ? to.yMin() < from.yMax() && to.yMax() > from.yMin()
                                         : to.xMin() < from.xMax() && to.xMax() > from.xMin();
        // The added constants form bands that outweigh ordinary distances. On the same line, 300
        // along scores 300; off it, 200 along and 50 across scores 1,000,300; 50 along and 80
        // across scores 2,000,210. The lowest score wins, and a tie keeps the earlier button.
        const float score = along + (sameLine ? 0.0f : 2.0f * across + (across > along ? 2e6f : 1e6f));
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (!best) return false;
    focused = best;
    return true;
}

void MenuNavigator::Submit() {
    // Checked again here because the button may have changed since the candidates were collected.
    if (ks::Button* b = focused.get(); b && b->IsInteractable() && b->gameObject().activeInHierarchy())
        b->onClick.Invoke();
}

void MenuNavigator::Update() {
    Collect(shown_);
    const std::vector<ks::Button*>& shown = shown_;
    if (shown.empty()) {
        focused = nullptr;
        return;
    }
    auto isShown = [&](const ks::Button* b) {
        return std::find(shown.begin(), shown.end(), b) != shown.end();
    };
    // The front button's layer stands for the whole list. When it changes, `moved_` is cleared so
    // the new layer's preferred button can take the focus.
    const ks::Handle<NavigationLayer> layer =
        shown.front()->gameObject().GetComponentInParent<NavigationLayer>();
    if (layer.get() != layer_.get()) {
        layer_ = layer;
        moved_ = false;
    }
    if (!focused || !isShown(focused.get())) focused = shown.front();
    // Until the player has moved, `first` claims the focus every tick, so it also wins when it
    // becomes usable later than its neighbours. After a successful move the player's choice
    // stands.
    if (!moved_ && layer && layer->first && isShown(layer->first.get())) focused = layer->first;
    const int dx = Edge(ks::Input::GetAxisRaw("Horizontal"), lastX_);
    const int dy = Edge(ks::Input::GetAxisRaw("Vertical"), lastY_);
    if (dx != 0 && Move({static_cast<float>(dx), 0.0f})) moved_ = true;
    if (dy != 0 && Move({0.0f, static_cast<float>(dy)})) moved_ = true;
    if (ks::Input::GetButtonDown("Submit")) Submit();
}

void MenuNavigator::LateUpdate() {
    if (!highlight) return;
    ks::Button* b = focused.get();
    // Without a visible focused button the highlight is hidden rather than left on the old one.
    if (!b || !b->gameObject().activeInHierarchy()) {
        highlight->SetActive(false);
        return;
    }
    // Reparenting happens only when the focus has changed; as a child of the button, the highlight
    // then moves with it.
    if (highlight->transform().parent() != &b->transform())
        highlight->transform().SetParent(&b->transform(), false);
    highlight->SetActive(true);
}

}  // namespace kickstand
