#pragma once
// Keeps the right thumb's controls off the instruments. The dials sit at fixed fractions of the
// screen, so on squarer screens (4:3 tablets) the brake column lands on the speed dial; a column
// whose button covers a dial is lifted, as a whole, until it clears the dial's top.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/rect.h"
#include "rider/speedometer/gauge_layout.h"
#include "scenes/prefabs/touch_controls.h"

namespace kickstand {

/// The instruments' texture sizes, which fix where and how big the speedometer draws them.
struct DialFaces {
    TextureSize speedDial;
    TextureSize revCounter;
    TextureSize needle;
};

/// The two faces' rectangles on a screen of this size, in pixels from the bottom-left (the touch
/// controls' frame; the speedometer draws from the top-left).
std::array<ks::Rect, 2> DialScreenRects(const DialFaces& faces, float screenWidth, float screenHeight);

class TouchDialClearance final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "TouchDialClearance"; }

    ks::Handle<TouchOverlay> overlay;
    DialFaces faces;

    /// After the overlay's frame tick, which lays the controls out again when the screen changes.
    void LateUpdate() override;
};

/// Adds the clearance to built touch controls for these dials.
void KeepTouchControlsOffDials(const TouchControls& controls, const DialFaces& faces);

}  // namespace kickstand
