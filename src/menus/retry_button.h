#pragma once
// A button that moves onto another element whenever it is shown.

#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace kickstand {

class RetryButton final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "RetryButton"; }

    /// The element to move onto (set in the scene).
    ks::Handle<ks::RectTransform> targetUI;
    ks::Handle<ks::RectTransform> uiRectTransform;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace kickstand
