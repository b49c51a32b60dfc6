#pragma once
// Which of the Level's four bikes is ridden is settled when the bike selection has woken the chosen
// pair; this hands that bike to what follows the ridden bike: each stop zone's `rb` and the autopilot.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "missions/autopilot.h"
#include "missions/numbered_finish.h"

namespace kickstand {

class LevelRiddenBike final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelRiddenBike"; }

    /// `Moto` ... `Moto3`.
    std::array<ks::Handle<ks::GameObject>, 4> bikes;
    std::vector<ks::Handle<missions::NumberedFinish>> stopZones;
    /// Empty unless the autopilot rides.
    ks::Handle<MissionAutopilot> pilot;

    /// The active bike's root; empty when none is active.
    ks::Handle<ks::GameObject> ridden() const;

    void Start() override;
};

}  // namespace kickstand
