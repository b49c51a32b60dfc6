#pragma once
// The run timer of a mission, beside its start trigger on the starting-line object (`Crono`, `Crono2` …
// `Crono25`). While the run state is 1 it counts scaled frame time (so a pause freezes it) and shows a
// blank and the time ("F"); stopped, it holds 0 and shows "0.00"; once the finish is crossed it shows
// " " while the count goes on underneath. The finish reads `Tiempo` to judge the run.
//
// `Crono10` keeps the start trigger it found at creation and logs each missing piece; `Crono17` logs
// them too and keeps searching for "Meta17º" until it exists. The others assume a complete scene.

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "missions/finish_line.h"
#include "missions/start_trigger.h"

namespace kickstand::missions {

/// How a member checks its scene.
enum class TimerChecks {
    /// Looks its start trigger up every frame tick; assumes the rest.
    None,
    /// Finds the start trigger once; a missing piece logs and ends the set-up (`Crono10`).
    KeepStartTrigger,
    /// A missing start trigger logs and the set-up goes on; a missing finish is searched for again on
    /// every frame tick (`Crono17`).
    SearchFinishAgain,
};

constexpr TimerChecks TimerChecksOf(int component) {
    return component == 10   ? TimerChecks::KeepStartTrigger
           : component == 17 ? TimerChecks::SearchFinishAgain
                             : TimerChecks::None;
}

class RunTimer : public ks::Behaviour {
public:
    std::string_view typeName() const override { return mission_.runTimer; }
    const Mission& mission() const { return mission_; }

    /// Where the running time is shown.
    ks::Handle<ks::Text> TextTime;
    /// The run time (s).
    float Tiempo = 0.0f;
    /// Copy of the start trigger's run state, refreshed every frame tick.
    int StartCronoB = 0;
    /// Copy of the finish's crossed flag, refreshed every frame tick.
    int MetaCruzadaB = 0;
    /// The finish object and its component, found by name at creation.
    ks::Handle<ks::GameObject> Mt1;
    ks::Handle<FinishLine> CruzoMeta1;

    void Start() override;
    void Update() override;

protected:
    RunTimer(const Mission& mission, TimerChecks checks) : mission_(mission), checks_(checks) {}

private:
    /// Finds the finish object and its component; false (logged for checking members) when missing.
    bool FindFinish(bool log);
    void Show(std::string text);

    const Mission& mission_;
    TimerChecks checks_;
    ks::Handle<StartTrigger> keptStartTrigger_;
};

template <int N>
class CronoOf final : public RunTimer {
public:
    CronoOf() : RunTimer(MissionByComponent(N), TimerChecksOf(N)) {}
};

using Crono = CronoOf<1>;
using Crono2 = CronoOf<2>;
using Crono3 = CronoOf<3>;
using Crono4 = CronoOf<4>;
using Crono5 = CronoOf<5>;
using Crono6 = CronoOf<6>;
using Crono7 = CronoOf<7>;
using Crono8 = CronoOf<8>;
using Crono9 = CronoOf<9>;
using Crono10 = CronoOf<10>;
using Crono11 = CronoOf<11>;
using Crono12 = CronoOf<12>;
using Crono13 = CronoOf<13>;
using Crono14 = CronoOf<14>;
using Crono15 = CronoOf<15>;
using Crono16 = CronoOf<16>;
using Crono17 = CronoOf<17>;
using Crono18 = CronoOf<18>;
using Crono19 = CronoOf<19>;
using Crono20 = CronoOf<20>;
using Crono21 = CronoOf<21>;
using Crono22 = CronoOf<22>;
using Crono23 = CronoOf<23>;
using Crono24 = CronoOf<24>;
using Crono25 = CronoOf<25>;

/// The run timer of this mission on `line`, or null.
RunTimer* FindRunTimer(const ks::GameObject& line, const Mission& mission);

}  // namespace kickstand::missions
