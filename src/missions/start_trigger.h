#pragma once
// The start trigger of a mission, on its starting-line object (`StartCrono`, `StartCrono2` …
// `StartCrono25`): a "Player" collider entering the line starts the run; `StopCrono` (`StopCrono2` …),
// bound to the restart controls, stops it. Crossing the line again mid-run changes nothing.

#include "engine/core/behaviour.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

class StartTrigger : public ks::Behaviour {
public:
    std::string_view typeName() const override { return mission_.startTrigger; }
    const Mission& mission() const { return mission_; }

    /// Run state: 1 running, 0 stopped.
    int IniciarCrono = 0;

    /// Button operation: stops the run. The argument is ignored.
    void StopCrono(const std::string& ignored);

    void Awake() override;
    void OnTriggerEnter(ks::Collider& other) override;

protected:
    explicit StartTrigger(const Mission& mission) : mission_(mission) {}

private:
    const Mission& mission_;
};

template <int N>
class StartCronoOf final : public StartTrigger {
public:
    StartCronoOf() : StartTrigger(MissionByComponent(N)) {}
};

/// The start trigger of this mission on `line`, or null.
StartTrigger* FindStartTrigger(const ks::GameObject& line, const Mission& mission);

using StartCrono = StartCronoOf<1>;
using StartCrono2 = StartCronoOf<2>;
using StartCrono3 = StartCronoOf<3>;
using StartCrono4 = StartCronoOf<4>;
using StartCrono5 = StartCronoOf<5>;
using StartCrono6 = StartCronoOf<6>;
using StartCrono7 = StartCronoOf<7>;
using StartCrono8 = StartCronoOf<8>;
using StartCrono9 = StartCronoOf<9>;
using StartCrono10 = StartCronoOf<10>;
using StartCrono11 = StartCronoOf<11>;
using StartCrono12 = StartCronoOf<12>;
using StartCrono13 = StartCronoOf<13>;
using StartCrono14 = StartCronoOf<14>;
using StartCrono15 = StartCronoOf<15>;
using StartCrono16 = StartCronoOf<16>;
using StartCrono17 = StartCronoOf<17>;
using StartCrono18 = StartCronoOf<18>;
using StartCrono19 = StartCronoOf<19>;
using StartCrono20 = StartCronoOf<20>;
using StartCrono21 = StartCronoOf<21>;
using StartCrono22 = StartCronoOf<22>;
using StartCrono23 = StartCronoOf<23>;
using StartCrono24 = StartCronoOf<24>;
using StartCrono25 = StartCronoOf<25>;

}  // namespace kickstand::missions
