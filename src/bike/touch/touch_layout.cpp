/*
 * Computes the rectangles of the riding controls from the safe area, the canvas scale and the
 * screen density, and keeps no state. The density gives a minimum size in pixels, which is divided
 * by the scale into canvas units and raises any design size that falls short. Brake and full
 * throttle are placed from the throttle and the rear brake from the brake, so they must be
 * computed in that order.
 */
#include "bike/touch/touch_layout.h"

#include "engine/core/mathf.h"

namespace kickstand {

namespace {
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kMinMillimetres = 9.0f;
constexpr float kMinDp = 48.0f;
constexpr float kDpPerInch = 160.0f;

// Design sizes at the 1080-unit-high reference (canvas units).
constexpr float kMargin = 40.0f;
constexpr float kGap = 26.0f;
constexpr float kStick = 380.0f;
constexpr float kThrottle = 250.0f;
constexpr float kFullThrottle = 170.0f;
constexpr float kBrake = 200.0f;
constexpr float kRearBrake = 150.0f;
constexpr float kSmall = 112.0f;
}  // namespace

float MinTouchTargetPixels(float dpi) {
    const float d = dpi > 0.0f ? dpi : 96.0f;
    // 9 mm is about 0.354 inch and 48 dp is 0.3 inch, so the first decides: about 57 pixels at 160
    // dpi.
    return d * ks::Mathf::Max(kMinMillimetres / kMillimetresPerInch, kMinDp / kDpPerInch);
}

TouchLayout LayOutTouchControls(ks::Vector2 safeSize, float scale, float dpi, float safeBottom,
                                float joystickTopPixels) {
    const float s = scale > 0.0f ? scale : 1.0f;
    const float minimum = MinTouchTargetPixels(dpi) / s;
    auto size = [&](float design) { return ks::Mathf::Max(design, minimum); };
    const float w = safeSize.x, h = safeSize.y;

    TouchLayout l;
    // Below the line the stick hears; never below the smallest target, even where the two clash.
    const float stickRoom = (joystickTopPixels - 1.0f - safeBottom) / s - kMargin;
    // With a top of 500 and safeBottom 0, scale 1 leaves 459 units and the design size of 380
    // stands; scale 2 leaves 209.5, and the stick shrinks to that unless the minimum is larger.
    const float stick = ks::Mathf::Max(ks::Mathf::Min(kStick, stickRoom), minimum);
    l.joystick = {kMargin, kMargin, stick, stick};

    const float throttle = size(kThrottle), full = size(kFullThrottle);
    const float brake = size(kBrake), rear = size(kRearBrake);
    l.throttle = {w - kMargin - throttle, kMargin, throttle, throttle};
    l.fullThrottle = {l.throttle.x + (throttle - full) / 2.0f, l.throttle.yMax() + kGap, full, full};
    l.brake = {l.throttle.x - kGap - brake, kMargin, brake, brake};
    l.rearBrake = {l.brake.x + (brake - rear) / 2.0f, l.brake.yMax() + kGap, rear, rear};

    // Right to left: restart, full restart, then (a wider gap against slips) ESP and reverse.
    const float small = size(kSmall);
    float x = w - kMargin - small;
    const float y = h - kMargin - small;
    for (std::size_t i = 0; i < l.small.size(); ++i) {
        l.small[i] = {x, y, small, small};
        // The step after full restart (i == 1) leaves 78 units instead of 26.
        x -= small + (i == 1 ? 3.0f * kGap : kGap);
    }
    return l;
}

}  // namespace kickstand
