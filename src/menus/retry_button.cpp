#include "menus/retry_button.h"

namespace kickstand {

void RetryButton::Awake() {
    uiRectTransform = GetComponent<ks::RectTransform>();
}

void RetryButton::OnEnable() {
    if (!gameObject().activeInHierarchy() || !targetUI || !uiRectTransform) return;
    // Widgets place themselves in their parent's rectangle: put the pivot where the target's centre is.
    ks::RectTransform& own = *uiRectTransform;
    const ks::Rect parent = own.canvasRect();
    const ks::Vector2 pivotNow{parent.x + own.pivot.x * parent.width, parent.y + own.pivot.y * parent.height};
    const ks::Vector2 goal = targetUI->canvasRect().center();
    const ks::Vector2 pivotGoal{goal.x + (own.pivot.x - 0.5f) * parent.width,
                                goal.y + (own.pivot.y - 0.5f) * parent.height};
    own.anchoredPosition = own.anchoredPosition + (pivotGoal - pivotNow);
}

}  // namespace kickstand
