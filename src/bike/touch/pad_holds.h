#pragma once
// The named buttons of the touch pads, and which pointer holds which of them, so that lifting one
// finger undoes only what that finger pressed.

#include <string_view>
#include <vector>

namespace kickstand {

/// The pad's buttons, recognised by the scene-object name under the finger.
enum class PadButton {
    Acelerador,
    ATope,
    Freno,
    Button_X,
    Button_R,
    Button_Rf,
    Button_E,
    Button_rev,
    JoyStick,
    Other
};

/// The button of that exact object name; Other for any other name.
PadButton PadButtonNamed(std::string_view name);

class PadHolds {
public:
    PadHolds() { held_.reserve(4); }

    struct Hold {
        int pointerId;
        PadButton button;
    };

    /// This pointer now holds the button (a pointer holds one button at a time).
    void Press(int pointerId, PadButton button);
    /// Forgets the pointer; returns the button it held, or Other.
    PadButton Release(int pointerId);
    void Clear() { held_.clear(); }
    const std::vector<Hold>& held() const { return held_; }

private:
    std::vector<Hold> held_;
};

}  // namespace kickstand
