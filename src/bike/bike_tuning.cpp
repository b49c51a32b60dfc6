#include "bike/bike_tuning.h"

#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace kickstand {

namespace {

/// A number that must be above zero; a bad one keeps the fallback.
float Positive(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v > 0.0f) return v;
    r.AddError(key, "must be above zero");
    return fallback;
}

/// A number that must not be negative; a bad one keeps the fallback.
float NotNegative(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v >= 0.0f) return v;
    r.AddError(key, "must not be negative");
    return fallback;
}

FrictionTuning ReadFriction(const ks::JsonReader& r, FrictionTuning f) {
    f.extremumSlip = Positive(r, "extremumSlip", f.extremumSlip);
    f.extremumValue = Positive(r, "extremumValue", f.extremumValue);
    f.asymptoteSlip = Positive(r, "asymptoteSlip", f.asymptoteSlip);
    f.asymptoteValue = Positive(r, "asymptoteValue", f.asymptoteValue);
    f.stiffness = Positive(r, "stiffness", f.stiffness);
    if (f.asymptoteSlip <= f.extremumSlip) r.AddError("asymptoteSlip", "must lie beyond extremumSlip");
    return f;
}

WheelTuning ReadWheel(const ks::JsonReader& r, WheelTuning w) {
    w.radius = Positive(r, "radius", w.radius);
    w.suspensionDistance = Positive(r, "suspensionDistance", w.suspensionDistance);
    w.spring = Positive(r, "spring", w.spring);
    w.damper = Positive(r, "damper", w.damper);
    w.mass = Positive(r, "mass", w.mass);
    w.dampingRate = NotNegative(r, "dampingRate", w.dampingRate);
    w.rollingResistance = NotNegative(r, "rollingResistance", w.rollingResistance);
    const float target = r.Number("targetPosition", w.targetPosition);
    if (target >= 0.0f && target <= 1.0f) {
        w.targetPosition = target;
    } else {
        r.AddError("targetPosition", "must lie in 0…1");
    }
    if (auto f = r.FindObject("forwardFriction")) w.forward = ReadFriction(*f, w.forward);
    if (auto f = r.FindObject("sidewaysFriction")) w.sideways = ReadFriction(*f, w.sideways);
    return w;
}

void ReadEngine(const ks::JsonReader& r, BikeTuning& t) {
    t.engineTorque = Positive(r, "torque", t.engineTorque);
    t.maxEngineRpm = Positive(r, "maxRpm", t.maxEngineRpm);
    t.engineRedline = Positive(r, "redline", t.engineRedline);
    t.minEngineRpm = Positive(r, "minRpm", t.minEngineRpm);
    if (t.minEngineRpm >= t.maxEngineRpm) r.AddError("minRpm", "must be below maxRpm");
    std::vector<float> ratios;
    bool ratiosOk = true;
    for (const ks::JsonReader& e : r.ArrayOrEmpty("gearRatios")) {
        const float ratio = e.AsNumber(0.0f);
        if (!(ratio > 0.0f)) ratiosOk = false;
        ratios.push_back(ratio);
    }
    if (r.Has("gearRatios")) {
        if (ratios.empty() || !ratiosOk) {
            r.AddError("gearRatios", "must be a list of ratios above zero; keeping the default gears");
        } else {
            t.gearRatios = std::move(ratios);
        }
    }
    const int gear = r.Int("startGear", t.startGear);
    if (gear >= 0 && gear < static_cast<int>(t.gearRatios.size())) {
        t.startGear = gear;
    } else {
        r.AddError("startGear", "is not a gear of gearRatios");
    }
}

/// A [from, to] pair of degrees in 0…360.
bool ReadRange(const ks::JsonReader& r, std::string_view key, float& from, float& to) {
    if (!r.Has(key)) return true;
    const std::vector<ks::JsonReader> pair = r.ArrayOrEmpty(key);
    if (pair.size() != 2) {
        r.AddError(key, "expected [from, to] in degrees");
        return false;
    }
    const float a = pair[0].AsNumber(-1.0f);
    const float b = pair[1].AsNumber(-1.0f);
    if (!(a >= 0.0f && a <= b && b <= 360.0f)) {
        r.AddError(key, "expected 0 <= from <= to <= 360");
        return false;
    }
    from = a;
    to = b;
    return true;
}

void ReadCrash(const ks::JsonReader& r, BikeTuning& t) {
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
    BikeTuning t;
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; riding with the built-in bike tuning");
        return t;
    }
    const ks::JsonReader r(*doc, std::string(source));
    if (auto engine = r.FindObject("engine")) ReadEngine(*engine, t);
    if (auto brakes = r.FindObject("brakes"))
        t.frontBrakePower = Positive(*brakes, "frontPower", t.frontBrakePower);
    t.airRes = r.Number("airResistance", t.airRes);
    if (t.airRes < 0.0f) {
        r.AddError("airResistance", "must not be negative");
        t.airRes = BikeTuning{}.airRes;
    }
    if (auto body = r.FindObject("body")) {
        t.mass = Positive(*body, "mass", t.mass);
        t.normalCoM = body->Number("ridingCoMHeight", t.normalCoM);
        t.crashedCoM = body->Number("crashedCoMHeight", t.crashedCoM);
        t.wheelbase = Positive(*body, "wheelbase", t.wheelbase);
        t.wheelObjectHeight = body->Number("wheelObjectHeight", t.wheelObjectHeight);
        t.wheelCenterHeight = body->Number("wheelCenterHeight", t.wheelCenterHeight);
    }
    if (auto crash = r.FindObject("crash")) ReadCrash(*crash, t);
    if (auto wheels = r.FindObject("wheels")) {
        if (auto f = wheels->FindObject("front")) t.front = ReadWheel(*f, t.front);
        if (auto b = wheels->FindObject("rear")) t.rear = ReadWheel(*b, t.rear);
    }
    r.LogErrors();
    return t;
}

BikeTuning LoadBikeTuning(std::string_view resource) {
    ks::Result<std::string> text = ks::Resources::ReadText(resource);
    if (!text) {
        ks::Log::Error(text.error() + "; riding with the built-in bike tuning");
        return BikeTuning{};
    }
    return ParseBikeTuning(*text, resource);
}

}  // namespace kickstand
