#pragma once
// What every finish of a mission offers its run timer: the mission it ends and the crossed flag
// (`MetaCruzada`, 1 after a judgement until the reset), which hides the running time.

#include "engine/core/behaviour.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

class FinishLine : public ks::Behaviour {
public:
    std::string_view typeName() const override { return mission_.finishComponent; }
    const Mission& mission() const { return mission_; }

    /// Crossed flag: 1 after a judgement, 0 before and after a reset.
    int MetaCruzada = 0;

protected:
    explicit FinishLine(const Mission& mission) : mission_(mission) {}

private:
    const Mission& mission_;
};

/// The finish component of this mission on `object`, or null.
FinishLine* FindFinishLine(const ks::GameObject& object, const Mission& mission);

}  // namespace kickstand::missions
