#include "bike/bike_tuning.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace kickstand {
namespace {

TEST(BikeTuning, TheShippedFileLoadsWithoutComplaint) {
    ks::LogCapture log;
    const BikeTuning t = LoadBikeTuning();
    EXPECT_EQ(log.Count(ks::LogLevel::Error) + log.Count(ks::LogLevel::Warning), 0);
    EXPECT_FALSE(IsCrashAttitude(0.0f, 0.0f, t.crash)) << "the upright bike rides";
    EXPECT_FALSE(t.gearRatios.empty());
}

TEST(BikeTuning, BadFieldsKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* json;
        const char* named;
        const char* why;
    };
    const Case cases[] = {
        {R"({"engine": {"gearRatios": []}})", "engine.gearRatios", "no gears"},
        {R"({"engine": {"gearRatios": [10, -2]}})", "engine.gearRatios", "a negative ratio"},
        {R"({"engine": {"startGear": 9}})", "engine.startGear", "start gear beyond the ratios"},
        {R"({"body": {"mass": 0}})", "body.mass", "massless bike"},
        {R"({"crash": {"roll": [0, 90]}})", "crash", "a roll range holding the upright bike"},
        {R"({"crash": {"pitch": [300, 60]}})", "crash.pitch", "range given backwards"},
        {R"({"wheels": {"rear": {"targetPosition": 1.5}}})", "wheels.rear.targetPosition",
         "rest beyond the travel"},
        {R"({"airResistance": "lots"})", "airResistance", "text for a number"},
        {R"({"wheels": {"front": {"rollingResistance": -0.01}}})", "wheels.front.rollingResistance",
         "a rolling resistance that pushes"},
    };
    const BikeTuning defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::LogCapture log;
        const BikeTuning t = ParseBikeTuning(c.json, "bike.json");
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.named));
        EXPECT_TRUE(log.Contains("bike.json"));
        EXPECT_EQ(t.gearRatios, defaults.gearRatios);
        EXPECT_EQ(t.startGear, defaults.startGear);
        EXPECT_FLOAT_EQ(t.mass, defaults.mass);
        EXPECT_FLOAT_EQ(t.crash.rollFrom, defaults.crash.rollFrom);
        EXPECT_FLOAT_EQ(t.crash.pitchTo, defaults.crash.pitchTo);
        EXPECT_FLOAT_EQ(t.rear.targetPosition, defaults.rear.targetPosition);
        EXPECT_FLOAT_EQ(t.airRes, defaults.airRes);
        EXPECT_FLOAT_EQ(t.front.rollingResistance, defaults.front.rollingResistance);
    }
}

TEST(BikeTuning, GoodFieldsAreTakenBesideBadOnes) {
    ks::LogCapture log;
    const BikeTuning t = ParseBikeTuning(
        R"({"engine": {"torque": 40, "maxRpm": -1}, "wheels": {"front": {"spring": 31000}}})", "bike.json");
    EXPECT_FLOAT_EQ(t.engineTorque, 40.0f);
    EXPECT_FLOAT_EQ(t.maxEngineRpm, BikeTuning{}.maxEngineRpm);
    EXPECT_FLOAT_EQ(t.front.spring, 31000.0f);
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 1);
}

TEST(BikeTuning, UnreadableFilesFallBackToTheBuiltInBike) {
    ks::LogCapture log;
    const BikeTuning broken = ParseBikeTuning("{ \"engine\": ", "bike.json");
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "bike.json"));
    const BikeTuning missing = LoadBikeTuning("bike/no-such-bike.json");
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "no-such-bike.json"));
    EXPECT_EQ(broken.gearRatios, BikeTuning{}.gearRatios);
    EXPECT_FLOAT_EQ(missing.engineTorque, BikeTuning{}.engineTorque);
}

}  // namespace
}  // namespace kickstand
