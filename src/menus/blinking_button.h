#pragma once
// A button that blinks ("press any key"): visible and pressable for half a cycle, then faded out and
// not pressable for the other half. It counts real time by default, so it blinks on in a pause.

#include "engine/core/behaviour.h"
#include "engine/ui/canvas_group.h"

namespace kickstand {

class BlinkingButton final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BlinkingButton"; }

    /// Seconds of one visible-plus-hidden cycle.
    float cycleTime = 2.0f;
    /// Count real time (true) or game time (false).
    bool useUnscaledTime = true;
    ks::Handle<ks::CanvasGroup> _cg;
    /// Seconds in the current half cycle.
    float _timer = 0.0f;
    bool _isVisible = true;

    /// Share of the way to the target opacity eased per frame tick.
    static constexpr float kEase = 0.1f;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
