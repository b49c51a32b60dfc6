#include "scenes/mission_lab/lab_behaviours.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace kickstand {

void LabAdsStandIn::Awake() {
    RegisterOperation("ShowInterstitial", [this](const std::string&) { ++interstitials; });
}

void LabRetry::Awake() {
    RegisterOperation("Retry", &LabRetry::Retry);
}

namespace {

/// Seconds a retry holds the hub's restart, as the level's restart button does.
constexpr float kRestartHold = 0.1f;

}  // namespace

void LabRetry::Update() {
    if (ks::Input::GetKeyDown("Backspace")) Retry({});
    // After the keyboard's frame tick, which rewrites the flag from the R key.
    if (restartLeft_ > 0.0f && hub) {
        hub->restartBike = true;
        restartLeft_ -= ks::Time::deltaTime();
    }
}

void LabRetry::Retry(const std::string&) {
    for (const ks::Handle<ks::GameObject>& p : panels)
        if (p) p->SetActive(false);
    for (const Call& c : calls) world().SendMessage(c.object, c.operation);
    restartLeft_ = kRestartHold;
}

}  // namespace kickstand
