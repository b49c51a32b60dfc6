/*
 * Each half cycle flips `_isVisible`, which switches the button's `interactable` at once, while
 * the opacity of a canvas group trails behind it tick by tick.
 */
#include "menus/blinking_button.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"

namespace kickstand {

void BlinkingButton::Awake() {
    _cg = GetComponent<ks::CanvasGroup>();
    // The fade needs a canvas group, so one is added when the object has none.
    if (!_cg) _cg = gameObject().AddComponent<ks::CanvasGroup>();
    _cg->alpha = 1.0f;
    _isVisible = true;
}

void BlinkingButton::Update() {
    _timer += useUnscaledTime ? ks::Time::unscaledDeltaTime() : ks::Time::deltaTime();
    if (_timer >= cycleTime * 0.5f) {
        _timer = 0.0f;
        _isVisible = !_isVisible;
        if (ks::Handle<ks::Button> b = GetComponent<ks::Button>()) b->interactable = _isVisible;
    }
    if (_cg) {
        const float target = _isVisible ? 1.0f : 0.0f;
        // Each tick closes a tenth of the remaining gap: from 1 towards 0 the opacity goes 0.9,
        // 0.81, 0.729.
        _cg->alpha += (target - _cg->alpha) * kEase;
    }
}

}  // namespace kickstand
