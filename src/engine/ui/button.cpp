/*
 * Turns pointer events into clicks and a pressed state, and derives the tint from that state on
 * request. Presses are counted, while interactability is worked out anew by walking up the
 * parents, so a change in a canvas group needs no notice to the button.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace ks {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            // Tested after the group's own flag: such a group can still block the button, but
            // groups above it cannot.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

SelectionState Button::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pointersDown_ > 0 ? SelectionState::Pressed : SelectionState::Normal;
}

Color Button::TintFor(SelectionState s) const {
    const Color c = s == SelectionState::Pressed    ? colors.pressedColor
                    : s == SelectionState::Disabled ? colors.disabledColor
                                                    : colors.normalColor;
    // Alpha is left unscaled: a multiplier of 1.5 turns the default pressed colour into 1.17 per
    // channel with alpha still 1.
    return {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a};
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.get()) g->SetCanvasTint(TintFor(state()));
}

void Button::OnPointerDown(PointerEventData& event) {
    if (event.pointerId < -1) return;  // only the left mouse button presses buttons
    if (IsInteractable()) ++pointersDown_;
}

void Button::OnPointerUp(PointerEventData& event) {
    if (event.pointerId < -1) return;
    // Releases count even when the button is no longer interactable, or it would stay pressed. The
    // test keeps the count from going negative when the press was refused or OnDisable has cleared
    // it.
    if (pointersDown_ > 0) --pointersDown_;
}

void Button::OnPointerClick(PointerEventData& event) {
    if (event.pointerId < -1 || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
    world().System<UiSystem>().MarkTreeChanged();
}

void Button::OnDisable() {
    // A disabled button forgets its presses and shows its normal colour.
    pointersDown_ = 0;
    if (Graphic* g = targetGraphic.get()) g->SetCanvasTint(colors.normalColor);
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->MarkTreeChanged();
}

}  // namespace ks
