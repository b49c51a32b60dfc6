/*
 * Finds two control hubs at start, unless they were already set, and copies the first one's
 * control fields over the second's on each physics tick once both exist.
 */
#include "missions/level_hub_mirror.h"

namespace kickstand {

void LevelHubMirror::Start() {
    if (!source) source = FindControlHub("gameScenario");
    if (!target) target = FindControlHub("gameScenario1");
}

void LevelHubMirror::FixedUpdate() {
    if (!source || !target) return;
    controlHub& from = *source;
    controlHub& to = *target;
    to.Vertical = from.Vertical;
    to.Horizontal = from.Horizontal;
    to.VerticalMassShift = from.VerticalMassShift;
    to.HorizontalMassShift = from.HorizontalMassShift;
    to.ESPMode = from.ESPMode;
    to.ESPONOFF = from.ESPONOFF;
    to.rearBrakeOn = from.rearBrakeOn;
    to.restartBike = from.restartBike;
    to.fullRestartBike = from.fullRestartBike;
    // Only a raised request is written, so a false source never wipes one still waiting on the
    // target.
    if (from.reverse) {
        to.reverse = true;
        from.reverse = false;
    }
}

}  // namespace kickstand
