#pragma once
// A clickable widget: click listeners, and a colour tint on its target graphic for its state
// (normal, pressed, disabled). A button that is not interactable, or sits in a canvas group that
// is not, or whose component is disabled, gets no click.

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace ks {

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies the state's colour (brighter tints above 1).
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Pressed, Disabled };

class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    std::string_view typeName() const override { return "Button"; }

    bool interactable = true;
    ColorBlock colors;
    /// The graphic tinted by the state; set to the object's own graphic when first enabled if empty.
    Handle<Graphic> targetGraphic;
    UiEvent onClick;

    /// Interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    SelectionState state() const;
    /// The tint the target graphic gets in this state.
    Color TintFor(SelectionState state) const;
    /// Puts the current state's tint on the target graphic (the interface system calls it every frame).
    void ApplyTint();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int pointersDown_ = 0;
};

}  // namespace ks
