#pragma once
// Keeps the thumbs' controls off the instruments and off the advert banners' strips. The dials sit at
// fixed fractions of the screen, so on squarer screens (4:3 tablets) the brake column lands on the
// speed dial; a column (or the joystick) whose button covers a dial or a strip along the bottom is
// lifted, as a whole, until it clears it. The small buttons along the top move down, as a row, from
// under a strip along the top.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/rect.h"
#include "rider/speedometer/gauge_layout.h"
#include "scenes/prefabs/banner_clearance.h"
#include "scenes/prefabs/touch_controls.h"

namespace kickstand {

/// The instruments' texture sizes, which fix where and how big the speedometer draws them.
struct DialFaces {
    TextureSize speedDial;
    TextureSize revCounter;
    TextureSize needle;
};

/// The two faces' rectangles on a screen of this size, in pixels from the bottom-left (the touch
/// controls' frame; the speedometer draws from the top-left), risen above a banner strip this high
/// along the bottom.
std::array<ks::Rect, 2> DialScreenRects(const DialFaces& faces, float screenWidth, float screenHeight,
                                        float bottomCover = 0.0f);

class TouchDialClearance final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "TouchDialClearance"; }

    ks::Handle<TouchOverlay> overlay;
    DialFaces faces;
    /// The banner strips to keep clear of (may be empty).
    ks::Handle<BannerClearance> banners;

    /// After the overlay's frame tick, which lays the controls out again when the screen changes.
    void LateUpdate() override;

private:
    std::vector<ks::Rect> obstacles_;  // kept for its storage
};

/// Adds the clearance to built touch controls for these dials (and these banner strips).
void KeepTouchControlsOffDials(const TouchControls& controls, const DialFaces& faces,
                               ks::Handle<BannerClearance> banners = {});

}  // namespace kickstand
