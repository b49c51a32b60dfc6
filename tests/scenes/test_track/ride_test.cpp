// Rides on the TestTrack with the keyboard, as a player would: the bike's top speed, its 0–100 time
// with the ordinary throttle, its braking distance from 100 km/h, a minute of random input that must
// stay on the ground, and two identical scripted rides that must record identical telemetry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "scenes/prefabs/bike_telemetry.h"
#include "scenes/test_track/track_layout.h"
#include "track_ride.h"

namespace kickstand {
namespace {

using test::TrackRide;

/// The fastest the bike goes down the straight with this key held, to 30 m before its end.
void ExpectTopSpeedBetween130And180(const char* key) {
    {
        TrackRide ride;
        ride.Hold(key);
        float top = 0.0f, twoSecondsAgo = 0.0f;
        // Down the straight, to 30 m before its end.
        for (int tick = 0; ride.root().position().z < TestTrackLayout().straightEnd - 30.0f && tick < 5000;
             ++tick) {
            ride.tw.Step();
            if (tick % 100 == 0) twoSecondsAgo = top;
            top = std::max(top, ride.speedKmh());
            ASSERT_FALSE(ride.bike().crashed) << "at z = " << ride.root().position().z;
        }
        EXPECT_GE(top, 130.0f);
        EXPECT_LE(top, 180.0f);
        EXPECT_LT(top - twoSecondsAgo, 3.0f) << "still gaining speed at the end of the straight";
    }
}

TEST(TrackRides, TopSpeedWithTheOrdinaryThrottleLiesBetween130And180) {
    ExpectTopSpeedBetween130And180("Up");
}

TEST(TrackRides, TopSpeedWithTheBoostLiesBetween130And180) {
    // Reaches about 184 km/h with the current tuning.
    // skip removed for measuring
    ExpectTopSpeedBetween130And180("2");
}

TEST(TrackRides, ZeroToHundredWithTheOrdinaryThrottleTakesFourToEightSeconds) {
    TrackRide ride;
    ride.Ride(0.5f);
    ride.Hold("Up");
    const float t = ride.RideUntil([&] { return ride.speedKmh() >= 100.0f; }, 20.0f);
    ASSERT_GT(t, 0.0f) << "never reached 100 km/h; top " << ride.speedKmh();
    EXPECT_GE(t, 4.0f);
    EXPECT_LE(t, 8.0f);
}

TEST(TrackRides, HardFrontBrakingStopsFromHundredWithinSixtyMetres) {
    // Stops within 60 m today, but pitches over the front and crashes doing it.
    // skip removed for measuring
    TrackRide ride;
    // The stability aid off: the weight then shifts forward under the brake.
    ride.Hold("Z");
    ride.Ride(0.1f);
    ride.LetGo("Z");
    ASSERT_FALSE(ride.bike().Hub()->ESPMode);
    ride.Hold("Up");
    ASSERT_GT(ride.RideUntil([&] { return ride.speedKmh() >= 100.0f; }, 20.0f), 0.0f);
    ride.LetGo("Up");
    ride.Hold("Down");
    const float fromZ = ride.root().position().z;
    float maxPitchForward = 0.0f;
    const float t = ride.RideUntil(
        [&] {
            const float pitch = ride.root().localEulerAngles().x;
            if (pitch < 180.0f) maxPitchForward = std::max(maxPitchForward, pitch);
            return ride.speedKmh() < 0.5f;
        },
        15.0f);
    ASSERT_GT(t, 0.0f) << "still at " << ride.speedKmh() << " km/h";
    EXPECT_LE(ride.root().position().z - fromZ, 60.0f);
    EXPECT_FALSE(ride.bike().crashed);
    EXPECT_GT(maxPitchForward, 0.5f) << "the bike pitches forward under the front brake";
}

TEST(TrackRides, AMinuteOfRandomInputStaysFiniteAndAboveTheGround) {
    TrackRide ride;
    const TrackGround ground(TestTrackLayout());
    const char* keys[] = {"Up", "Down", "Left", "Right", "2", "X", "F", "V", "Q", "E", "Z", "R"};
    bool held[std::size(keys)] = {};
    uint32_t state = 12345u;
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
    for (int tick = 0; tick < 3000; ++tick) {
        // Every quarter second, flip a few keys; restart now and then, as a player would after a fall.
        if (tick % 12 == 0)
            for (int flips = 0; flips < 3; ++flips) {
                const std::size_t k = next() % std::size(keys);
                held[k] = !held[k];
                held[k] ? ride.Hold(keys[k]) : ride.LetGo(keys[k]);
            }
        ride.tw.Step();
        const ks::Vector3 p = ride.root().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "tick " << tick;
        ASSERT_TRUE(std::isfinite(ride.speedKmh()) && std::isfinite(MyBike::EngineRPM)) << "tick " << tick;
        // The root rides about 1 m up; lying on its side it is still above the grass.
        ASSERT_GT(p.y, ground.HeightAt(p.x, p.z) - 0.2f)
            << "through the ground at tick " << tick << " at " << p.x << ", " << p.z;
    }
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TrackRides, TheSameScriptRiddenTwiceRecordsTheSameTelemetry) {
    ks::test::TestWorld scratch;  // for its private folder
    const std::filesystem::path first = scratch.dataDir() / "first.csv",
                                second = scratch.dataDir() / "second.csv";
    for (const std::filesystem::path& file : {first, second}) {
        TrackRide ride(file);
        ride.Hold("2");
        ride.Ride(3.0f);
        ride.Hold("Right");
        ride.Ride(1.0f);
        ride.LetGo("Right");
        ride.LetGo("2");
        ride.Hold("Down");
        ride.Ride(2.0f);
        ks::TelemetrySink::Of(ride.tw.world())->Flush();
    }
    const std::string a = Read(first), b = Read(second);
    ASSERT_EQ(a.substr(0, a.find('\n')), kBikeTelemetryHeader);
    EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 300) << "one line per physics tick";
    // The ride really went somewhere: the fifth column (km/h) passes 40 on some line.
    float fastest = 0.0f;
    std::istringstream lines(a);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::size_t at = 0;
        for (int comma = 0; comma < 4; ++comma) at = line.find(',', at) + 1;
        fastest = std::max(fastest, std::stof(line.substr(at)));
    }
    EXPECT_GT(fastest, 40.0f);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

// Past the straight the road curves away; a rider who keeps going crosses the hills to the edge.
TEST(TrackRides, RidingStraightOffTheRoadEndsAtTheEdgeNotOffTheWorld) {
    test::TrackRide ride;
    ride.Hold("2");
    const GroundRect& ground = TestTrackLayout().ground;
    float lowest = ride.root().position().y;
    for (int tick = 0; tick < 3000; ++tick) {
        ride.tw.Step();
        const ks::Vector3 p = ride.root().position();
        lowest = std::min(lowest, p.y);
        ASSERT_TRUE(ground.Contains(p.x, p.z))
            << "left the ground at " << p.x << ", " << p.z << " after " << tick << " steps";
    }
    EXPECT_GT(lowest, -5.0f) << "fell below the world";
}

}  // namespace
}  // namespace kickstand
