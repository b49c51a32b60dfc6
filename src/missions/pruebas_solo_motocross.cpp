/*
 * Locks or unlocks three mission buttons and their covers by whether bike 3 is bought.
 */
#include "missions/pruebas_solo_motocross.h"

#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

namespace {

int ReadBike3Bought() {
    const int panel = SavedPrefs::GetInt(keys::MotoComprada(3), 0);
    // The second key can only turn the answer into 1; otherwise the first key's raw value goes
    // back, so a stored 2 makes Apply leave the buttons alone.
    if (panel != 1 && SavedPrefs::GetInt(keys::MotoPurchased(3), keys::MotoPurchasedDefault(3)) == 1)
        return 1;
    return panel;
}

}  // namespace

void PruebasSoloMotocross::Apply() {
    Moto3Comprada = ReadBike3Bought();
    if (Moto3Comprada != 0 && Moto3Comprada != 1) return;
    const bool unlocked = Moto3Comprada == 1;
    block->SetActive(!unlocked);
    BT5->interactable = unlocked;
    block2->SetActive(!unlocked);
    BT7->interactable = unlocked;
    block3->SetActive(!unlocked);
    BT9->interactable = unlocked;
}

}  // namespace kickstand
