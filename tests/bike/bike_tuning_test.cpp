/*
 * Checks that bike tuning text becomes either a complete, usable set of numbers or the built-in
 * bike with an error in the log. Parsing is tried first with the shipped file, then with single
 * bad fields, partial files and unreadable ones. The last test joins the loader to the physics: it
 * rides bikes built from the ends of the accepted ranges and looks for numbers that stop being
 * finite.
 */
#include "bike/bike_tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike_fixture.h"
#include "engine/core/log.h"

namespace kickstand {
namespace {

// Warnings count as well as errors. The upright attitude is checked against the loaded crash
// ranges because a range that held it would crash the bike on the spot.
TEST(BikeTuning, TheShippedFileLoadsWithoutComplaint) {
    ks::LogCapture log;
    const BikeTuning t = LoadBikeTuning();
    EXPECT_EQ(log.Count(ks::LogLevel::Error) + log.Count(ks::LogLevel::Warning), 0);
    EXPECT_FALSE(IsCrashAttitude(0.0f, 0.0f, t.crash)) << "the upright bike rides";
    EXPECT_FALSE(t.gearRatios.empty());
}

// One bad field refuses the whole file, good fields included, so a bike is never half tuned. The
// log must name the field by its path.
TEST(BikeTuning, ABadFieldIsNamedAndRefusesTheFile) {
    struct Case {
        const char* json;
        const char* named;
        const char* why;
    };
    // Most cases are well-formed JSON with a value out of range or of the wrong kind. In the 1e400
    // case the number itself can't be read, so the message gives its position: the number starts
    // at column 19. 1e39 fits a double but is beyond the largest float, about 3.4e38, so there the
    // field is named instead.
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
        {R"({"engine": {"torque": 40}, "body": {"wheelbase": 1e38}})", "body.wheelbase",
         "a wheelbase that made every speed NaN, beside a good field"},
        {R"({"body": {"mass": 1e400}})", "line 1, column 19", "a number too large for a double"},
        {R"({"wheels": {"rear": {"spring": 1e39}}})", "wheels.rear.spring", "a number too large for a float"},
        {R"({"engine": {"gearRatios": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]}})", "engine.gearRatios",
         "thirteen gears"},
        {R"({"wheels": {"front": {"forwardFriction": {"stiffness": 50}}}})",
         "wheels.front.forwardFriction.stiffness", "a tyre fifty times as stiff"},
    };
    const BikeTuning defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh capture for each case keeps an earlier case's error from satisfying the checks.
        ks::LogCapture log;
        const BikeTuning t = ParseBikeTuning(c.json, "bike.json");
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.named));
        // Two forms are accepted: "refused" for a value that was read but not allowed, and a line
        // position for text that could not be read.
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "bike.json: refused") ||
                    log.Contains("bike.json: line"));
        // The fields compared are the ones the cases try to change. In the wheelbase case the
        // torque of 40 is valid, yet it has to fall back too.
        EXPECT_FLOAT_EQ(t.engineTorque, defaults.engineTorque);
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

// A missing field is no error. Sections and fields can be left out at any depth, and what is given
// replaces just that one value.
TEST(BikeTuning, GoodFieldsAreTakenAndMissingOnesKeepTheBuiltInValues) {
    ks::LogCapture log;
    const BikeTuning t =
        ParseBikeTuning(R"({"engine": {"torque": 40}, "wheels": {"front": {"spring": 31000}}})", "bike.json");
    EXPECT_FLOAT_EQ(t.engineTorque, 40.0f);
    EXPECT_FLOAT_EQ(t.maxEngineRpm, BikeTuning{}.maxEngineRpm);
    EXPECT_FLOAT_EQ(t.front.spring, 31000.0f);
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
}

// Two ways to have no tuning at all, text that breaks off and a file that isn't there. Both log
// the name they were given and return a bike that can be ridden.
TEST(BikeTuning, UnreadableFilesFallBackToTheBuiltInBike) {
    ks::LogCapture log;
    const BikeTuning broken = ParseBikeTuning("{ \"engine\": ", "bike.json");
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "bike.json"));
    const BikeTuning missing = LoadBikeTuning("bike/no-such-bike.json");
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "no-such-bike.json"));
    EXPECT_EQ(broken.gearRatios, BikeTuning{}.gearRatios);
    EXPECT_FLOAT_EQ(missing.engineTorque, BikeTuning{}.engineTorque);
}

// The ends of every accepted range, as bike.json text. Whatever a designer types that the loader takes,
// a minute flat out and weaving must keep every number finite.
std::string ExtremeBike(bool high, bool lightAndStiff) {
    // Chooses between the two ends of a range. The limits are text, so they reach the loader
    // exactly as typed.
    const auto pick = [high](const char* low, const char* top) { return std::string(high ? top : low); };
    // The same text serves both wheels. Slips go in pairs, 0.01 with 0.02 and 9.99 with 10, which
    // keeps the peak of each friction curve before its asymptote. With lightAndStiff the spring is
    // at its top and the damper at its bottom, whatever high says.
    const std::string wheel =
        "{\"radius\": " + pick("0.1", "1") + ", \"suspensionDistance\": " + pick("0.01", "1") +
        ", \"spring\": " + (lightAndStiff ? "500000" : pick("1000", "500000")) +
        ", \"damper\": " + (lightAndStiff ? "10" : pick("10", "50000")) +
        ", \"targetPosition\": " + pick("0", "1") + ", \"mass\": " + pick("1", "100") +
        ", \"dampingRate\": " + pick("0", "100") + ", \"rollingResistance\": " + pick("0", "1") +
        ", \"forwardFriction\": {\"extremumSlip\": " + pick("0.01", "9.99") +
        ", \"extremumValue\": " + pick("0.01", "10") + ", \"asymptoteSlip\": " + pick("0.02", "10") +
        ", \"asymptoteValue\": " + pick("0.01", "10") + ", \"stiffness\": " + pick("0.01", "10") + "}" +
        ", \"sidewaysFriction\": {\"extremumSlip\": " + pick("0.01", "9.99") +
        ", \"extremumValue\": " + pick("0.01", "10") + ", \"asymptoteSlip\": " + pick("0.02", "10") +
        ", \"asymptoteValue\": " + pick("0.01", "10") + ", \"stiffness\": " + pick("0.01", "10") + "}}";
    // The engine speeds stay in order too: the lowest is one below the highest at both ends, 100
    // with 101 and 29999 with 30000. Twelve ratios fit where thirteen are refused. Start gear and
    // crash ranges are left out and keep their built-in values.
    return "{\"engine\": {\"torque\": " + pick("0.1", "200") + ", \"maxRpm\": " + pick("101", "30000") +
           ", \"redline\": " + pick("100", "30000") + ", \"minRpm\": " + pick("100", "29999") +
           ", \"gearRatios\": " +
           pick("[0.1]", "[100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100]") +
           "}, \"brakes\": {\"frontPower\": " + pick("0.1", "200") +
           "}, \"airResistance\": " + pick("0", "10") +
           ", \"body\": {\"mass\": " + (lightAndStiff ? "20" : pick("20", "2000")) +
           ", \"ridingCoMHeight\": " + pick("-3", "3") + ", \"crashedCoMHeight\": " + pick("-3", "3") +
           ", \"wheelbase\": " + pick("0.5", "3") + ", \"wheelObjectHeight\": " + pick("-1", "1") +
           ", \"wheelCenterHeight\": " + pick("-1", "1") + "}, \"wheels\": {\"front\": " + wheel +
           ", \"rear\": " + wheel + "}}";
}

// Range checks on single fields can't show that extremes work together, so this rides them. The
// third case mixes ends on purpose: 20 kg on springs of 500000 with a damper of 10, the hardest
// combination for a fixed time step.
TEST(BikeTuning, AMinuteOnTheMostExtremeAcceptedTuningStaysFinite) {
    struct Case {
        const char* why;
        bool high;
        bool lightAndStiff;
    };
    for (const Case& c :
         {Case{"every value at the low end", false, false}, Case{"every value at the high end", true, false},
          Case{"the lightest bike on the stiffest, least damped springs", true, true}}) {
        SCOPED_TRACE(c.why);
        ks::LogCapture log;
        test::BikeScene scene;
        scene.tuning = ParseBikeTuning(ExtremeBike(c.high, c.lightAndStiff), "extreme.json");
        // A refused text would hand back the built-in bike, and the ride below would then pass
        // without testing the extremes, so the case ends here instead.
        ASSERT_EQ(log.Count(ks::LogLevel::Error), 0) << "the loader accepts every value";
        test::RiddenBike bike(scene);
        bike.hub->Vertical = 1.0f;
        bool finite = true;
        // Stops at the first second that goes wrong, so the message tells when it happened and is
        // not repeated for the rest of the minute.
        for (int second = 0; second < 60 && finite; ++second) {
            // Full lock for two seconds one way and two the other: seconds 0 and 1 steer at +1, 2
            // and 3 at -1, then again from the start.
            bike.hub->Horizontal = second % 4 < 2 ? 1.0f : -1.0f;
            bike.Ride(1.0f);
            const ks::Vector3 p = bike.root().position();
            const ks::Vector3 v = bike.body().velocity();
            // isfinite turns down NaN as well as both infinities. Published speed and engine speed
            // are checked beside the body's own numbers because they are calculated separately and
            // could fail alone.
            finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(v.x) &&
                     std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(bike.speedKmh()) &&
                     std::isfinite(bike.published().EngineRPM);
            EXPECT_TRUE(finite) << "after " << second + 1 << " s";
        }
    }
}

}  // namespace
}  // namespace kickstand
