#pragma once
// Single-purpose touch buttons: while pressed each writes its configured value into one axis of
// the hub, and 0 when lifted. AxisTouchButton works the throttle or brake axis and also switches
// the two brake-light objects while the bike brakes; Axis2TouchButton steers; Axis3TouchButton
// shifts the rider's weight fore and aft.

#include <string>

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"

namespace kickstand {

class AxisButton : public ks::Behaviour, public ks::PointerDownHandler, public ks::PointerUpHandler {
public:
    /// The input axis the button stands for.
    std::string axisName;
    /// Kept for the scene; the hub gets ValorQueQuieres.
    float axisValue = 1.0f;
    /// What the hub's axis holds while the button is pressed (e.g. -1 for a brake or a left button).
    float ValorQueQuieres = 1.0f;
    /// The scene object "gameScenario" and its hub.
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

    void Awake() override;
    void OnPointerDown(ks::PointerEventData& event) override;
    void OnPointerUp(ks::PointerEventData& event) override;

protected:
    AxisButton(std::string axis, float controlHub::*field) : axisName(std::move(axis)), field_(field) {}

private:
    float controlHub::*field_;
    bool warnedNoHub_ = false;
};

class AxisTouchButton final : public AxisButton {
public:
    AxisTouchButton() : AxisButton("Vertical", &controlHub::Vertical) {}
    std::string_view typeName() const override { return "AxisTouchButton"; }

    /// Brake lights, shown while the hub's Vertical is below 0 (whoever brakes).
    ks::Handle<ks::GameObject> LuzTraseraOn;
    ks::Handle<ks::GameObject> LuzTraseraOn2;

    void Update() override;
};

class Axis2TouchButton final : public AxisButton {
public:
    Axis2TouchButton() : AxisButton("Horizontal", &controlHub::Horizontal) {}
    std::string_view typeName() const override { return "Axis2TouchButton"; }
};

class Axis3TouchButton final : public AxisButton {
public:
    Axis3TouchButton() : AxisButton("VerticalMassShift", &controlHub::VerticalMassShift) {}
    std::string_view typeName() const override { return "Axis3TouchButton"; }
};

}  // namespace kickstand
