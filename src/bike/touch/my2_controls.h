#pragma once
// The joystick alone, hearing a larger part of the screen (left of two thirds of its width, below
// 500 pixels): steering and fore/aft weight; the buttons are other controls' business.

#include "bike/touch/joystick_pad.h"

namespace kickstand {

class My2Controls final : public JoystickPad {
public:
    std::string_view typeName() const override { return "My2Controls"; }

    void OnPointerDown(ks::PointerEventData& event) override;
    void OnPointerUp(ks::PointerEventData& event) override;

protected:
    bool InActiveArea(ks::Vector2 screen) const override;
};

}  // namespace kickstand
