#pragma once
// A countdown gauge of 10 s: a fill image on its own object and a label with the whole seconds left.
// It starts again from full each time its object is shown, so a panel that shows it again (the cone
// panel after a retry) counts afresh.

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kickstand {

class Timer final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Timer"; }

    /// Seconds left (s).
    float time = 0.0f;
    /// Shows a blank and the seconds left without decimals.
    ks::Handle<ks::Text> timeText;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    ks::Handle<ks::Image> filling;
    /// The full time (s).
    float timeAmt = 10.0f;
};

}  // namespace kickstand
