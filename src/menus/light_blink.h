#pragma once
// Blinking lights (the plaza's warning lamps): all together, or even and odd lights in turn, each
// phase `blinkTime` seconds of game time.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"

namespace kickstand {

class lightBlink final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "lightBlink"; }

    std::vector<ks::Handle<ks::GameObject>> blinkLight;
    /// Seconds per phase.
    float blinkTime = 0.5f;
    /// Even and odd lights in turn instead of all together.
    bool alternateBlink = false;
    int32_t i = 0;

    void Start() override;

private:
    ks::Routine BlinkAll();
    ks::Routine BlinkAlternate();
    void SetLights(bool evenOn, bool oddOn);
};

}  // namespace kickstand
