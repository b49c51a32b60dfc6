#pragma once
// Settings shared by a widget and everything under it: fading a whole panel, making it
// unclickable, or letting pointers pass through it.

#include "engine/core/component.h"

namespace ks {

class CanvasGroup final : public Component {
public:
    std::string_view typeName() const override { return "CanvasGroup"; }

    /// Multiplies the opacity of everything below (0..1).
    float alpha = 1.0f;
    /// Buttons below take presses and clicks.
    bool interactable = true;
    /// Graphics below stop pointers; off lets pointers through to what lies beneath.
    bool blocksRaycasts = true;
    /// Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ks
