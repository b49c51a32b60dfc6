// Ten minutes of the City with nobody riding: every car laps its loop within 2 m of its lane, none
// crosses a stop line on red, the scene does not grow and nothing is logged as wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "city_ride.h"
#include "scenes/prefabs/city_car.h"
#include "world/car_engine.h"
#include "world/traffic_light_control.h"

namespace kickstand {
namespace {

// Each tick compares a car's node, position and distance to its next stop line with the values
// saved on the tick before; laps, returns and crossings are read from the differences.
TEST(CitySoak, TenMinutesOfTrafficLapsInLaneAndStopsAtRed) {
    test::CityRide city;
    ks::World& world = city.tw.world();
    CityTrafficRule& rule = *city.traffic;
    const std::size_t cars = rule.cars.size();
    ASSERT_EQ(cars, 40u);
    const std::size_t objects = world.objectCount();

    std::vector<int> laps(cars, 0), lastNode(cars, 0), lastStop(cars, -1);
    std::vector<float> worstOffLane(cars, 0.0f), lastToLine(cars, 0.0f);
    std::vector<int> offLaneTicks(cars, 0);
    std::vector<ks::Vector3> lastPosition(cars);
    int redRuns = 0, respawns = 0, lineCrossings = 0;
    for (std::size_t i = 0; i < cars; ++i) {
        // Seeded from the cars' real state, so the first tick shows neither a false jump from the
        // origin nor a false lap.
        lastNode[i] = rule.cars[i].engine->currectNode;
        lastPosition[i] = rule.cars[i].engine->transform().position();
    }
    for (int frame = 0; frame < 30000; ++frame) {
        city.tw.Step();
        for (std::size_t i = 0; i < cars; ++i) {
            const CarEngine& car = *rule.cars[i].engine;
            const CityLoop& loop = rule.loops[static_cast<std::size_t>(rule.cars[i].loop)];
            const ks::Vector3 p = car.transform().position();
            // A jump of metres in one tick is a return to the loop, not driving.
            const bool returned = ks::Vector3::Distance(p, lastPosition[i]) > 3.0f;
            if (returned) ++respawns;
            lastPosition[i] = p;
            const float off = CityTrafficRule::DistanceToLoop(loop, p);
            if (off > 2.0f) ++offLaneTicks[i];
            // The tick of a return is left out of the worst distance, though it still counts among
            // the ticks off lane.
            if (!returned) worstOffLane[i] = std::max(worstOffLane[i], off);
            // A lap shows as the node index falling back to the start of the loop: from 40 to 0
            // counts, from 12 to 10 does not.
            if (car.currectNode < lastNode[i] && lastNode[i] - car.currectNode > 3) ++laps[i];
            lastNode[i] = car.currectNode;
            const int stop = loop.nextStop[static_cast<std::size_t>(car.currectNode)];
            if (stop < 0) continue;
            const StopLine& line = loop.stops[static_cast<std::size_t>(stop)];
            // Distance left from the car's nose to the line, along the line's direction: with the
            // centre 5 m short and a half length of 2 m it is 3, and it turns negative once the
            // nose is over.
            const float toLine = ks::Vector3::Dot(line.position - p, line.direction) - kCityCarHalfLength;
            // The stop must match the previous tick's, or the two distances belong to different
            // lines; the initial -1 matches none.
            if (stop == lastStop[i] && lastToLine[i] > 0.0f && toLine <= 0.0f) {
                ++lineCrossings;
                const TrafficLightControl& lights = *rule.crossings[static_cast<std::size_t>(line.crossing)];
                // Only the first head is read, which relies on the heads of one axis changing
                // together.
                const lightBox& head = (line.alongX ? lights.xAxis : lights.zAxis).front();
                if (head.redLight->activeSelf()) {
                    ++redRuns;
                    ADD_FAILURE() << car.name() << " crossed a stop line on red at " << ks::Time::time()
                                  << " s";
                }
            }
            lastStop[i] = stop;
            lastToLine[i] = toLine;
        }
    }
    for (std::size_t i = 0; i < cars; ++i) {
        SCOPED_TRACE(rule.cars[i].engine->name());
        EXPECT_GE(laps[i], 1) << "laps its loop in ten minutes";
        EXPECT_LT(worstOffLane[i], 2.0f) << "within 2 m of its lane";
    }
    EXPECT_EQ(redRuns, 0);
    // Guards the red check, which traffic that never moved would also pass; 400 is ten crossings
    // for each car.
    EXPECT_GT(lineCrossings, 400) << "cars do cross the lines, on green";
    EXPECT_LE(respawns, 4) << "hardly any car gets stuck";
    EXPECT_LE(world.objectCount(), objects + 5) << "the scene does not grow";
    EXPECT_EQ(city.tw.Problems(), "");
    float worst = 0.0f;
    int offTicks = 0;
    for (std::size_t i = 0; i < cars; ++i) {
        worst = std::max(worst, worstOffLane[i]);
        offTicks += offLaneTicks[i];
    }
    // The share is of car ticks: 30000 ticks times 40 cars is 1200000, so 12000 ticks off lane
    // print as 1.00 %.
    std::printf(
        "soak: laps min %d, worst off lane %.2f m, ticks off lane %.2f %%, line crossings %d, returns %d\n",
        *std::min_element(laps.begin(), laps.end()), worst, 100.0f * offTicks / (30000.0f * cars),
        lineCrossings, respawns);
}

}  // namespace
}  // namespace kickstand
