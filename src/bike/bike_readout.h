#pragma once
// The second bike's own read-out: speed, gear, "ESP" and "REAR" labels drawn in its GUI pass.
// Laid out as plain data first, so what it shows can be checked without a window.

#include <array>
#include <string>

#include "bike/bike_variant.h"
#include "engine/core/color.h"
#include "engine/core/rect.h"

namespace kickstand {

struct ReadoutLabel {
    /// Pixels from the top left.
    ks::Rect rect;
    std::string text;
    ks::Color color;
    int fontSize = 0;
};

/// Speed, gear, ESP and REAR, in drawing order.
using BikeReadout = std::array<ReadoutLabel, 4>;

/// The labels for a screen of width × height pixels. gear is the gear index (shown from 1); esp the
/// bike's copy of the stability aid.
BikeReadout MakeBikeReadout(const PublishedBikeValues& values, int gear, bool esp, float width, float height);
/// The same for the current screen.
BikeReadout MakeBikeReadout(const PublishedBikeValues& values, int gear, bool esp);

/// Draws the labels with the GUI (nothing without a window).
void DrawBikeReadout(const BikeReadout& readout);

}  // namespace kickstand
