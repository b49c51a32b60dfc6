/*
 * Checks how MakeBikeReadout turns published bike values, a gear index, the ESP state and a screen
 * size into four labels, in the order speed, gear, ESP and rear indicator. Callers pick labels by
 * that position.
 */
#include "bike/bike_readout.h"

#include <gtest/gtest.h>

namespace kickstand {
namespace {

// Speed is rounded, not cut off: 36.6 shows as 37.
TEST(BikeReadout, ShowsWholeSpeedGearFromOneAndLitIndicators) {
    PublishedBikeValues values;
    values.bikeSpeed = 36.6f;
    values.isReverseOn = true;
    const BikeReadout r = MakeBikeReadout(values, 0, true, 1000.0f, 500.0f);
    EXPECT_EQ(r[0].text, "37");
    EXPECT_EQ(r[1].text, "1") << "first gear is index 0";
    EXPECT_EQ(r[2].text, "ESP");
    EXPECT_EQ(r[2].color, ks::Color::green());
    EXPECT_EQ(r[3].text, "REAR");
    EXPECT_EQ(r[3].color, ks::Color::red());
    EXPECT_EQ(r[0].color, ks::Color::black());
    EXPECT_FLOAT_EQ(r[0].rect.x, 590.0f);
    EXPECT_FLOAT_EQ(r[0].rect.y, 450.0f);
    EXPECT_FLOAT_EQ(r[3].rect.y, 412.5f);
    EXPECT_EQ(r[0].fontSize, 25);
    EXPECT_EQ(r[2].fontSize, 22);
    EXPECT_EQ(r[3].fontSize, 14);
}

// Indicators keep their place when off, and just the colour changes.
TEST(BikeReadout, UnlitIndicatorsAreGrey) {
    const BikeReadout r = MakeBikeReadout(PublishedBikeValues{}, 4, false, 800.0f, 600.0f);
    const ks::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(r[1].text, "5");
    EXPECT_EQ(r[2].color, grey);
    EXPECT_EQ(r[3].color, grey);
}

}  // namespace
}  // namespace kickstand
