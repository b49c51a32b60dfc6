#pragma once
// The first ride's controls card: shown until the rider first opens the throttle, then never again
// ("hint_controls_seen").

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"

namespace kickstand {

/// 1 once the controls card has been seen through (int, 0).
inline constexpr std::string_view kHintControlsSeenKey = "hint_controls_seen";

class ControlsCard final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ControlsCard"; }

    ks::Handle<controlHub> hub;
    /// The card.
    ks::Handle<ks::GameObject> card;

    /// Throttle beyond this counts as riding off.
    static constexpr float kThrottle = 0.1f;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
