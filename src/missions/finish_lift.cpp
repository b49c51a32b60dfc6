/*
 * Moves the finish object to match a saved flag that is polled every tick.
 */
#include "missions/finish_lift.h"

#include "engine/core/game_object.h"
#include "progress/saved_prefs.h"

namespace kickstand::missions {

void FinishLift::Awake() {
    // Stores the field's starting value, 0 by default, replacing a flag left from an earlier run.
    SavedPrefs::SetInt(mission_.finishOpen, ON);
    ON = 0;
}

void FinishLift::Update() {
    ON = SavedPrefs::GetInt(mission_.finishOpen);
    if (ON == 1)
        Meta->transform().SetPosition(positions_.low);
    else if (ON == 0)
        Meta->transform().SetPosition(positions_.high);
}

}  // namespace kickstand::missions
