#pragma once
// A crossing's traffic lights: x green, both yellow, z green, both yellow, for ever. There is no
// all-red phase.

#include <vector>

#include "engine/core/behaviour.h"
#include "world/light_box.h"

namespace kickstand {

class TrafficLightControl final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "TrafficLightControl"; }

    /// Heads of the z-direction and x-direction roads.
    std::vector<lightBox> zAxis;
    std::vector<lightBox> xAxis;
    /// Loop index while switching lamps.
    int i = 0;
    /// Seconds a direction stays green.
    float lightTime = 10.0f;
    /// Seconds both directions show yellow between green phases.
    float transitionTime = 2.0f;

    void Start() override;

    void setLights(bool xRed, bool xYellow, bool xGreen, bool zRed, bool zYellow, bool zGreen);
    void allowXdirection() { setLights(false, false, true, true, false, false); }
    void allowZdirection() { setLights(true, false, false, false, false, true); }
    void allowWaiting() { setLights(false, true, false, false, true, false); }

    /// Whether the road along this axis may go now (its green lamp shows).
    bool greenOnX() const { return Green(xAxis); }
    bool greenOnZ() const { return Green(zAxis); }

private:
    ks::Routine startLights();
    static bool Green(const std::vector<lightBox>& heads);
};

}  // namespace kickstand
