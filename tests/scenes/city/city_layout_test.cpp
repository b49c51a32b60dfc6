// The City's data: bad fields are logged by file and field and keep their defaults, and a loop turns
// into right-hand lane waypoints at car height with a stop line before every crossing it passes.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "scenes/city/city_layout.h"

namespace kickstand {
namespace {

TEST(CityLayoutData, BadFieldsAreNamedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* logged;
        const char* why;
    };
    const Case cases[] = {
        {"{ \"car\": { \"mass\": -5 } }", "test.json: car.mass: must be positive", "a negative mass"},
        {"{ \"traffic\": { \"gap\": 2 }, \"car\": { \"sensorLength\": 3 } }", "traffic.gap",
         "a gap inside the sensors"},
        {"{ \"grid\": { \"roadsX\": [50, -50] } }", "grid.roadsX", "roads out of order"},
        {"{ \"traffic\": { \"loops\": [ { \"x\": [-40, 50], \"z\": [-50, 50] } ] } }", "traffic.loops[0]",
         "a loop off the grid"},
        {"{ \"car\": ", "test.json", "not JSON at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::LogCapture log;
        const CityLayout l = ParseCityLayout(c.json, "test.json");
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.logged));
        EXPECT_EQ(l.car.mass, CityCarTuning{}.mass);
        EXPECT_GT(l.traffic.gap, l.car.sensorLength);
        EXPECT_EQ(l.grid.roadsX.size(), 4u);
        EXPECT_FALSE(l.traffic.loops.empty()) << "the built-in loops stand in";
    }
}

TEST(CityLayoutData, ALoopDrivesOnTheRightAtCarHeightAndStopsBeforeEachCrossing) {
    const CityLayout l = ParseCityLayout("{}", "test.json");
    const CityLoop loop = BuildLoop(l, {-50, 50, -50, 50, true});
    ASSERT_GT(loop.waypoints.size(), 8u);
    for (const ks::Vector3& w : loop.waypoints) EXPECT_FLOAT_EQ(w.y, kCarOriginHeight);
    // Clockwise from (-50, -50): north along x = -50, on the lane right of the centre line.
    EXPECT_FLOAT_EQ(loop.waypoints[0].x, -50.0f + l.grid.laneOffset);
    EXPECT_GT(loop.waypoints[1].z, loop.waypoints[0].z);
    ASSERT_EQ(loop.stops.size(), 4u) << "one crossing at each corner";
    const StopLine& first = loop.stops[0];
    EXPECT_EQ(first.crossing, l.CrossingAt(-50.0f, 50.0f));
    EXPECT_FALSE(first.alongX);
    EXPECT_LT(first.position.z, 50.0f - l.grid.roadWidth * 0.5f) << "short of the crossing";
    for (int next : loop.nextStop) EXPECT_GE(next, 0);

    const CityLoop outer = BuildLoop(l, {-150, 150, -150, 150, true});
    EXPECT_EQ(outer.stops.size(), 12u) << "three crossings a side on the outer ring";
}

}  // namespace
}  // namespace kickstand
