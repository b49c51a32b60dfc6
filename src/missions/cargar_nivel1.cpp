/*
 * Loads the saved mission flags into the slots, settles on one mission, moves the bikes to its
 * start pose and then shows or hides the slots' objects. Update repeats only the showing, so flags
 * saved later do not change a running level.
 */
#include "missions/cargar_nivel1.h"

#include "missions/level_start_poses.h"
#include "progress/saved_prefs.h"

namespace kickstand {

void CargarNivel1::Awake() {
    chosen_.reset();
    for (std::size_t i = 0; i < kLevelMissionCount; ++i) {
        missions[i].cargar = SavedPrefs::GetInt(LoadFlagKey(i), 0);
        // Later matches overwrite earlier ones: with flags 3 and 7 set, index 7 stays chosen and
        // the next loop clears 3.
        if (missions[i].cargar == 1) chosen_ = i;
    }
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        if (missions[i].cargar == 1 && chosen_ != i) missions[i].cargar = 0;
    if (chosen_) {
        const StartPose& pose = kStartPoses[*chosen_];
        for (ks::Handle<ks::GameObject>* bike : {&Moto, &Moto1, &Moto2, &Moto3}) {
            (*bike)->transform().SetPosition(pose.position);
            (*bike)->transform().SetRotation(pose.rotation);
        }
    }
    ApplyShown();
}

void CargarNivel1::Update() {
    ApplyShown();
}

void CargarNivel1::ApplyShown() {
    for (LevelMissionSlot& slot : missions) {
        // A value other than 0 or 1 leaves the slot's objects as they are.
        if (slot.cargar != 0 && slot.cargar != 1) continue;
        const bool shown = slot.cargar == 1;
        slot.Canvas->SetActive(shown);
        slot.Pista->SetActive(shown);
    }
}

}  // namespace kickstand
