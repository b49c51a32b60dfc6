// The bike's tuning loader: whatever bike.json holds, it returns a tuning whose every value lies in the
// ranges the loader promises (the built-in tuning included), never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bike/bike_tuning.h"
#include "fuzz_support.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void CheckWheel(const kickstand::WheelTuning& w) {
    Require(w.radius >= 0.1f && w.radius <= 1.0f);
    Require(w.spring >= 1000.0f && w.spring <= 500000.0f);
    Require(w.mass >= 1.0f && w.mass <= 100.0f);
    Require(w.targetPosition >= 0.0f && w.targetPosition <= 1.0f);
    Require(w.forward.asymptoteSlip > w.forward.extremumSlip);
    Require(w.sideways.asymptoteSlip > w.sideways.extremumSlip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kickstand::BikeTuning t = kickstand::ParseBikeTuning(text, "bike.json");
    Require(std::isfinite(t.engineTorque) && t.engineTorque > 0.0f && t.engineTorque <= 200.0f);
    Require(t.mass >= 20.0f && t.mass <= 2000.0f);
    Require(t.wheelbase >= 0.5f && t.wheelbase <= 3.0f);
    Require(t.minEngineRpm < t.maxEngineRpm);
    Require(!t.gearRatios.empty() && t.gearRatios.size() <= 12);
    Require(t.startGear >= 0 && t.startGear < static_cast<int>(t.gearRatios.size()));
    CheckWheel(t.front);
    CheckWheel(t.rear);
    return 0;
}
