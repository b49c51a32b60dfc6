#pragma once
// Gates of a T mission's course. A plain gate (`Checkpoint`) hides itself and shows the next the moment
// the bike's "Moto_Meta" collider enters it. A key checkpoint (`Checkpoint1` … `Checkpoint9`, one per T
// mission Tk) also opens that mission's finish by writing 1 to its finish-open flag ("ON", "ON2" …),
// and hides itself 0.1 s after the pass.

#include "engine/core/behaviour.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

class Checkpoint final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Checkpoint"; }

    /// This gate and the next.
    ks::Handle<ks::GameObject> present;
    ks::Handle<ks::GameObject> future;

    void OnTriggerEnter(ks::Collider& other) override;
};

class KeyCheckpoint : public ks::Behaviour {
public:
    std::string_view typeName() const override { return mission_.keyCheckpoint; }
    const Mission& mission() const { return mission_; }

    ks::Handle<ks::GameObject> present;
    ks::Handle<ks::GameObject> future;
    /// 1 after the pass.
    int ON = 0;
    /// Seconds since the pass, and 1 while the gate waits to be hidden.
    float TimeDisable = 0.0f;
    int Disable = 0;

    void Update() override;
    void OnTriggerEnter(ks::Collider& other) override;

protected:
    explicit KeyCheckpoint(const Mission& mission) : mission_(mission) {}

private:
    const Mission& mission_;
};

template <int K>
class CheckpointOf final : public KeyCheckpoint {
public:
    CheckpointOf() : KeyCheckpoint(ScoredMission(K)) {}
};

using Checkpoint1 = CheckpointOf<1>;
using Checkpoint2 = CheckpointOf<2>;
using Checkpoint3 = CheckpointOf<3>;
using Checkpoint4 = CheckpointOf<4>;
using Checkpoint5 = CheckpointOf<5>;
using Checkpoint6 = CheckpointOf<6>;
using Checkpoint7 = CheckpointOf<7>;
using Checkpoint8 = CheckpointOf<8>;
using Checkpoint9 = CheckpointOf<9>;

}  // namespace kickstand::missions
