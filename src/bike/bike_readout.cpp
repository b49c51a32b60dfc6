/*
 * Turns the bike's published values into four positioned, coloured labels and draws them in array
 * order. The shorter overload supplies the current screen size to the full one, which does the
 * layout without drawing.
 */
#include "bike/bike_readout.h"

#include "engine/core/number_format.h"
#include "engine/gui/gui.h"

namespace kickstand {

namespace {
constexpr ks::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

BikeReadout MakeBikeReadout(const PublishedBikeValues& values, int gear, bool esp, float width,
                            float height) {
    const float w = width;
    const float h = height;
    // Positions scale with the screen but label sizes and fonts stay in pixels: at 1920 × 1080 the
    // speed label starts at x = 1132.8, y = 972. Gear index 0 shows as "1".
    return BikeReadout{{
        {{0.59f * w, 0.9f * h, 120, 80}, ks::FormatWhole(values.bikeSpeed), ks::Color::black(), 25},
        {{0.422f * w, 0.91f * h, 60, 80}, std::to_string(gear + 1), ks::Color::black(), 25},
        {{0.5f * w, 0.92f * h, 60, 40}, "ESP", esp ? ks::Color::green() : kGrey, 22},
        {{0.4f * w, 0.825f * h, 60, 40}, "REAR", values.isReverseOn ? ks::Color::red() : kGrey, 14},
    }};
}

BikeReadout MakeBikeReadout(const PublishedBikeValues& values, int gear, bool esp) {
    return MakeBikeReadout(values, gear, esp, ks::GUI::screenWidth(), ks::GUI::screenHeight());
}

void DrawBikeReadout(const BikeReadout& readout) {
    for (const ReadoutLabel& label : readout) {
        ks::GUIStyle style;
        style.fontSize = label.fontSize;
        style.textColor = label.color;
        ks::GUI::Label(label.rect, label.text, style);
    }
}

}  // namespace kickstand
