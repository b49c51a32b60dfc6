/*
 * Reads a bike's tuning from JSON, checks it against fixed ranges and returns either a fully
 * accepted tuning or the built-in one. LoadBikeTuning fetches the text and ParseBikeTuning does
 * the rest, starting from the built-in values and passing each section to its own reader. The
 * readers overwrite only what the file names and record errors on the JSON reader as they go. The
 * error count is looked at once, at the end, so one pass can report several mistakes before the
 * file is refused.
 */
#include "bike/bike_tuning.h"

#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace kickstand {

namespace {

// The ranges a bike can be ridden with (data/bike/README.md lists them): beyond them the physics
// step no longer holds together (a 1e38 m wheelbase makes every speed NaN).
struct Range {
    float low;
    float high;
};
constexpr Range kSlip{0.01f, 10.0f};
constexpr Range kGrip{0.01f, 10.0f};
constexpr Range kStiffness{0.01f, 10.0f};
constexpr Range kRadius{0.1f, 1.0f};
constexpr Range kSuspensionTravel{0.01f, 1.0f};
constexpr Range kSpring{1000.0f, 500000.0f};
constexpr Range kDamper{10.0f, 50000.0f};
constexpr Range kWheelMass{1.0f, 100.0f};
constexpr Range kSpinDamping{0.0f, 100.0f};
constexpr Range kRollingResistance{0.0f, 1.0f};
// Torque and brake power are limited before the bike's creation hook scales them: 200 here becomes
// 4000 N m of motor torque (× 20) or 6000 N m of braking (× 30).
constexpr Range kTorque{0.1f, 200.0f};
constexpr Range kBrakePower{0.1f, 200.0f};
constexpr Range kRpm{100.0f, 30000.0f};
constexpr Range kGearRatio{0.1f, 100.0f};
constexpr int kMostGears = 12;
constexpr Range kAirResistance{0.0f, 10.0f};
constexpr Range kMass{20.0f, 2000.0f};
constexpr Range kCoMHeight{-3.0f, 3.0f};
constexpr Range kWheelbase{0.5f, 3.0f};
constexpr Range kWheelHeight{-1.0f, 1.0f};

float Within(const ks::JsonReader& r, std::string_view key, float fallback, Range range) {
    return r.NumberIn(key, fallback, range.low, range.high);
}

// Takes the current curve by value and uses its fields as fallbacks, so a file may give just some
// of them.
FrictionTuning ReadFriction(const ks::JsonReader& r, FrictionTuning f) {
    f.extremumSlip = Within(r, "extremumSlip", f.extremumSlip, kSlip);
    f.extremumValue = Within(r, "extremumValue", f.extremumValue, kGrip);
    f.asymptoteSlip = Within(r, "asymptoteSlip", f.asymptoteSlip, kSlip);
    f.asymptoteValue = Within(r, "asymptoteValue", f.asymptoteValue, kGrip);
    f.stiffness = Within(r, "stiffness", f.stiffness, kStiffness);
    // Compares the merged values, so a file that raises only extremumSlip can fail against the
    // built-in asymptoteSlip. Equal slips are refused too.
    if (f.asymptoteSlip <= f.extremumSlip) r.AddError("asymptoteSlip", "must lie beyond extremumSlip");
    return f;
}

WheelTuning ReadWheel(const ks::JsonReader& r, WheelTuning w) {
    w.radius = Within(r, "radius", w.radius, kRadius);
    w.suspensionDistance = Within(r, "suspensionDistance", w.suspensionDistance, kSuspensionTravel);
    w.spring = Within(r, "spring", w.spring, kSpring);
    w.damper = Within(r, "damper", w.damper, kDamper);
    w.mass = Within(r, "mass", w.mass, kWheelMass);
    w.dampingRate = Within(r, "dampingRate", w.dampingRate, kSpinDamping);
    w.rollingResistance = Within(r, "rollingResistance", w.rollingResistance, kRollingResistance);
    w.targetPosition = r.NumberIn("targetPosition", w.targetPosition, 0.0f, 1.0f);
    if (auto f = r.FindObject("forwardFriction")) w.forward = ReadFriction(*f, w.forward);
    if (auto f = r.FindObject("sidewaysFriction")) w.sideways = ReadFriction(*f, w.sideways);
    return w;
}

void ReadEngine(const ks::JsonReader& r, BikeTuning& t) {
    t.engineTorque = Within(r, "torque", t.engineTorque, kTorque);
    t.maxEngineRpm = Within(r, "maxRpm", t.maxEngineRpm, kRpm);
    t.engineRedline = Within(r, "redline", t.engineRedline, kRpm);
    t.minEngineRpm = Within(r, "minRpm", t.minEngineRpm, kRpm);
    // Also checked after merging. Equal figures are refused because they would leave no band
    // between the down-shift and up-shift speeds.
    if (t.minEngineRpm >= t.maxEngineRpm) r.AddError("minRpm", "must be below maxRpm");
    std::vector<float> ratios;
    bool ratiosOk = true;
    for (const ks::JsonReader& e : r.ArrayOrEmpty("gearRatios")) {
        const float ratio = e.AsNumber(0.0f);
        // Written as a negated "inside" test so that NaN, which fails both comparisons, counts as
        // bad. The fallback of 0 lies below the lowest ratio and is refused as well.
        if (!(ratio >= kGearRatio.low && ratio <= kGearRatio.high)) ratiosOk = false;
        ratios.push_back(ratio);
    }
    // A missing list keeps the built-in ratios, while a list that is present but empty is an
    // error.
    if (r.Has("gearRatios")) {
        if (ratios.empty() || ratios.size() > kMostGears || !ratiosOk) {
            r.AddError("gearRatios", "must be a list of 1 to 12 ratios, each in 0.1 to 100");
        } else {
            t.gearRatios = std::move(ratios);
        }
    }
    // Must come after the ratios, since the index is checked against the list now in force. A file
    // that shortens the list to three gears needs a start gear of 0 to 2, even if it leaves
    // startGear out.
    const int gear = r.Int("startGear", t.startGear);
    if (gear >= 0 && gear < static_cast<int>(t.gearRatios.size())) {
        t.startGear = gear;
    } else {
        r.AddError("startGear", "is not a gear of gearRatios");
    }
}

/// A [from, to] pair of degrees in 0…360.
bool ReadRange(const ks::JsonReader& r, std::string_view key, float& from, float& to) {
    // A missing key counts as success and leaves both limits as they were.
    if (!r.Has(key)) return true;
    const std::vector<ks::JsonReader> pair = r.ArrayOrEmpty(key);
    if (pair.size() != 2) {
        r.AddError(key, "expected [from, to] in degrees");
        return false;
    }
    // The fallback of -1 can't pass the test below: as the first value it is under 0, as the
    // second it is under the first.
    const float a = pair[0].AsNumber(-1.0f);
    const float b = pair[1].AsNumber(-1.0f);
    if (!(a >= 0.0f && a <= b && b <= 360.0f)) {
        r.AddError(key, "expected 0 <= from <= to <= 360");
        return false;
    }
    // Written only once both values have passed, so a refused pair never leaves one new limit
    // beside an old one.
    from = a;
    to = b;
    return true;
}

void ReadCrash(const ks::JsonReader& r, BikeTuning& t) {
    // Works on a copy, so t.crash changes only when both ranges are good. A bad roll range ends
    // the check before pitch is read.
    CrashAngles angles = t.crash;
    const bool ok = ReadRange(r, "roll", angles.rollFrom, angles.rollTo) &&
                    ReadRange(r, "pitch", angles.pitchFrom, angles.pitchTo);
    // A range that holds the upright attitude would crash a bike standing still.
    if (ok && (IsCrashAttitude(0.0f, 0.0f, angles) || IsCrashAttitude(359.99f, 359.99f, angles))) {
        r.AddError("", "the crash ranges hold the upright attitude; keeping the default ranges");
        return;
    }
    if (ok) t.crash = angles;
}

}  // namespace

BikeTuning ParseBikeTuning(std::string_view text, std::string_view source) {
    // Starts as the built-in tuning, which is what any section or key absent from the file keeps.
    BikeTuning t;
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; riding with the built-in bike tuning");
        return t;
    }
    const ks::JsonReader r(*doc, std::string(source));
    if (auto engine = r.FindObject("engine")) ReadEngine(*engine, t);
    if (auto brakes = r.FindObject("brakes"))
        t.frontBrakePower = Within(*brakes, "frontPower", t.frontBrakePower, kBrakePower);
    t.airRes = Within(r, "airResistance", t.airRes, kAirResistance);
    if (auto body = r.FindObject("body")) {
        t.mass = Within(*body, "mass", t.mass, kMass);
        t.normalCoM = Within(*body, "ridingCoMHeight", t.normalCoM, kCoMHeight);
        t.crashedCoM = Within(*body, "crashedCoMHeight", t.crashedCoM, kCoMHeight);
        t.wheelbase = Within(*body, "wheelbase", t.wheelbase, kWheelbase);
        t.wheelObjectHeight = Within(*body, "wheelObjectHeight", t.wheelObjectHeight, kWheelHeight);
        t.wheelCenterHeight = Within(*body, "wheelCenterHeight", t.wheelCenterHeight, kWheelHeight);
    }
    if (auto crash = r.FindObject("crash")) ReadCrash(*crash, t);
    if (auto wheels = r.FindObject("wheels")) {
        if (auto f = wheels->FindObject("front")) t.front = ReadWheel(*f, t.front);
        if (auto b = wheels->FindObject("rear")) t.rear = ReadWheel(*b, t.rear);
    }
    // A bike half from the file and half built in is one nobody tuned: any bad field refuses the file.
    if (r.LogErrors() > 0) {
        ks::Log::Error(std::string(source) + ": refused; riding with the built-in bike tuning");
        // Returns a fresh object because t may already hold values from the refused file.
        return BikeTuning{};
    }
    return t;
}

// Unreadable text ends in the built-in tuning too, so the caller gets a tuning whatever happens
// and learns of the failure only from the log.
BikeTuning LoadBikeTuning(std::string_view resource) {
    ks::Result<std::string> text = ks::Resources::ReadText(resource);
    if (!text) {
        ks::Log::Error(text.error() + "; riding with the built-in bike tuning");
        return BikeTuning{};
    }
    return ParseBikeTuning(*text, resource);
}

}  // namespace kickstand
