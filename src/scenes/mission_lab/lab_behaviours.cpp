#include "scenes/mission_lab/lab_behaviours.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace kickstand {

void LabAdsStandIn::Awake() {
    RegisterOperation("ShowInterstitial", [this](const std::string&) { ++interstitials; });
}

void LabRetry::Awake() {
    RegisterOperation("Retry", &LabRetry::Retry);
}

void LabRetry::Update() {
    if (ks::Input::GetKeyDown("Backspace")) Retry({});
}

void LabRetry::Retry(const std::string&) {
    for (const ks::Handle<ks::GameObject>& p : panels)
        if (p) p->SetActive(false);
    for (const Call& c : calls) world().SendMessage(c.object, c.operation);
}

}  // namespace kickstand
