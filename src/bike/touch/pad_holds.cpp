/*
 * Translates object names into pad buttons and keeps a list of which pointer holds which, in press
 * order, so that a release can report what it ended.
 */
#include "bike/touch/pad_holds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kickstand {

PadButton PadButtonNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PadButton>, 9> kNames{{
        {"Acelerador", PadButton::Acelerador},
        {"ATope", PadButton::ATope},
        {"Freno", PadButton::Freno},
        {"Button_X", PadButton::Button_X},
        {"Button_R", PadButton::Button_R},
        {"Button_Rf", PadButton::Button_Rf},
        {"Button_E", PadButton::Button_E},
        {"Button_rev", PadButton::Button_rev},
        {"JoyStick", PadButton::JoyStick},
    }};
    // The comparison is case-sensitive and takes the whole name, so "freno" gives Other.
    for (const auto& [n, b] : kNames)
        if (n == name) return b;
    return PadButton::Other;
}

void PadHolds::Press(int pointerId, PadButton button) {
    // Dropping an earlier hold first keeps one entry per pointer, which lets Release stop at the
    // first match.
    Release(pointerId);
    held_.push_back({pointerId, button});
}

PadButton PadHolds::Release(int pointerId) {
    const auto it =
        std::find_if(held_.begin(), held_.end(), [&](const Hold& h) { return h.pointerId == pointerId; });
    if (it == held_.end()) return PadButton::Other;
    const PadButton b = it->button;
    held_.erase(it);
    return b;
}

}  // namespace kickstand
