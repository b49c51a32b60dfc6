#pragma once
// The second touch set: the joystick (steering and fore/aft weight) plus the pad's named buttons,
// whose brake gives the full -1. The joystick only hears the bottom-left of the screen (left of
// half its width, below 170 pixels).

#include "bike/touch/joystick_pad.h"

namespace kickstand {

class MyControls final : public JoystickPad {
public:
    std::string_view typeName() const override { return "MyControls"; }

    void OnPointerDown(ks::PointerEventData& event) override;
    void OnPointerUp(ks::PointerEventData& event) override;

protected:
    bool InActiveArea(ks::Vector2 screen) const override;
};

}  // namespace kickstand
