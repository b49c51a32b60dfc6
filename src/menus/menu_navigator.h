#pragma once
// Menus by keyboard and pad: the arrow keys (or a stick) move a visible frame between the buttons of
// the topmost panel that has any, Return (or the pad's A) presses the framed one. Panels say how high
// they lie with a NavigationLayer; buttons under none lie at 0.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace kickstand {

class NavigationLayer final : public ks::Component {
public:
    std::string_view typeName() const override { return "NavigationLayer"; }

    /// Higher layers take the keys while any of their buttons shows; below 0, never (pointer-only
    /// buttons, such as the HUD's pause button, which pad A would otherwise press mid-ride).
    int priority = 0;
    /// The button framed when the layer takes the keys; the first one shown when unset.
    ks::Handle<ks::Button> first;
};

class MenuNavigator final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MenuNavigator"; }

    /// The frame drawn around the focused button (moved under it).
    ks::Handle<ks::GameObject> highlight;
    /// Where its buttons are (the menus' canvases); empty: the whole scene. A riding scene names its
    /// pause canvas, so the frame tick does not walk the whole world.
    std::vector<ks::Handle<ks::GameObject>> roots;
    ks::Handle<ks::Button> focused;

    /// The buttons that take the keys now, in creation order.
    std::vector<ks::Button*> Candidates() const;
    /// Moves the focus towards a direction (x right, y up, in screen terms); false when nothing lies there.
    bool Move(ks::Vector2 direction);
    /// Presses the focused button.
    void Submit();

    void Update() override;
    void LateUpdate() override;

private:
    void Collect(std::vector<ks::Button*>& out) const;
    void Walk(const ks::Transform& t, std::vector<ks::Button*>& out, int& top, bool& any) const;
    // Reused every frame tick, so navigating allocates nothing.
    std::vector<ks::Button*> shown_;
    // The layer that has the keys, and whether the player moved the focus since it took them: until
    // then its first button takes the focus as soon as it shows (the intro reveals it late).
    ks::Handle<NavigationLayer> layer_;
    bool moved_ = false;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
};

}  // namespace kickstand
