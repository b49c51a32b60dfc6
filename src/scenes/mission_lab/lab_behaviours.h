#pragma once
// The MissionLab's own pieces: a stand-in for the advert component on "ADS" (interstitials have no
// effect in this game, so it only answers), and the Retry that puts every mission back: it hides the
// result and cone panels, stops every run, opens every finish, pulses the obstacle reset and puts the
// bike at its start; Backspace does the same.

#include <string>
#include <vector>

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

    /// Button operation. The argument is ignored.
    void Retry(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
