#pragma once
// Which of the Level's four bikes is ridden: the bike selection (`SelectMotoScr`) wakes the saved
// bike's pair, except that the motocross missions (T5, T7, T9) ride bike 3 whatever the selection. This
// follows the pair the selection keeps active: it wakes that pair's companions (bike 3's hub, mirror and
// dials; the first set-up's dials for bikes 0-2) and hands its bike to each stop zone's `rb` and to the
// autopilot. Built after the selection, so it sees each frame's choice in the same frame.

#include <vector>

#include "engine/core/behaviour.h"
#include "missions/autopilot.h"
#include "missions/numbered_finish.h"
#include "scenes/level/level_bikes.h"

namespace kickstand {

class CargarNivel1;
class SelectMotoScr;

class LevelRiddenBike final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelRiddenBike"; }

    LevelBikes pairs;
    ks::Handle<CargarNivel1> setup;
    ks::Handle<SelectMotoScr> selection;
    std::vector<ks::Handle<missions::NumberedFinish>> stopZones;
    /// Empty unless the autopilot rides.
    ks::Handle<MissionAutopilot> pilot;

    /// The active bike's index, -1 when none is active.
    int ridden() const;

    void Awake() override;
    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
    int following_ = -1;
};

}  // namespace kickstand
