#pragma once
// Where the on-screen riding controls go: the joystick under the left thumb, throttle and brakes
// under the right, the small restart, ESP and reverse buttons along the top right. Every target is
// at least 9 mm (and 48 dp) across at the screen's density, and the joystick stays low enough for
// the part of the screen it hears.

#include <array>

#include "engine/core/rect.h"
#include "engine/core/vector2.h"

namespace kickstand {

/// Smallest comfortable touch target at this density (pixels): 9 mm, or 48 dp if that is more.
float MinTouchTargetPixels(float dpi);

struct TouchLayout {
    // Rectangles in canvas units inside the safe area, origin at its bottom-left corner.
    ks::Rect joystick, throttle, fullThrottle, brake, rearBrake;
    /// Restart, full restart, ESP, reverse.
    std::array<ks::Rect, 4> small;
};

/// Lays the controls out in a safe area of this size (canvas units) drawn at `scale` pixels per
/// unit, `safeBottom` pixels above the screen's bottom edge, on a screen of `dpi`. The joystick
/// stays below `joystickTopPixels` from the screen's bottom (where it stops hearing the finger).
TouchLayout LayOutTouchControls(ks::Vector2 safeSize, float scale, float dpi, float safeBottom,
                                float joystickTopPixels = 500.0f);

}  // namespace kickstand
