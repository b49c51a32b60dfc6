#pragma once
// The MissionLab's own pieces: a stand-in for the advert component on "ADS" (interstitials have no
// effect in this game, so it only answers), and the Retry that puts every mission back: it hides the
// result and cone panels, stops every run, opens every finish, pulses the obstacle reset, puts the
// bike at its start and holds the hub's restart for 0.1 s, so a fallen rider gets back on; Backspace
// does the same.

#include <string>
#include <vector>

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class LabAdsStandIn final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LabAdsStandIn"; }
    /// Interstitials asked for so far.
    int interstitials = 0;
    void Awake() override;
};

class LabRetry final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LabRetry"; }

    /// An operation to call on a named object.
    struct Call {
        std::string object;
        std::string operation;
    };
    /// Hidden by a retry.
    std::vector<ks::Handle<ks::GameObject>> panels;
    /// Called by a retry, in order.
    std::vector<Call> calls;
    /// The hub whose restart a retry holds.
    ks::Handle<controlHub> hub;

    /// Button operation. The argument is ignored.
    void Retry(const std::string& ignored);

    void Awake() override;
    void Update() override;

private:
    float restartLeft_ = 0.0f;
};

}  // namespace kickstand
