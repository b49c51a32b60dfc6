/*
 * Connects the garage's buttons to the stored bike selection and shows that selection again inside
 * a level. MagicMoto writes through Select and reads the stored value back each frame, so its
 * images also follow a selection stored elsewhere. Garage keeps its panel choice in memory only,
 * whereas SelectMotoScr reads the selection once in Awake and reapplies its objects' active state
 * each frame.
 */
#include "progress/magic_moto.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "progress/bike_ownership.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/shop_catalogue.h"

namespace kickstand {

namespace {

void SetImagesEnabled(const ks::Handle<ks::GameObject>& object, bool enabled) {
    if (ks::GameObject* o = object.get())
        for (ks::Image* image : o->GetComponents<ks::Image>()) image->SetEnabled(enabled);
}

void SetActive(const ks::Handle<ks::GameObject>& object, bool active) {
    if (ks::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void MagicMoto::Awake() {
    RegisterOperation("Moto", &MagicMoto::Moto);
    RegisterOperation("Moto1", &MagicMoto::Moto1);
    RegisterOperation("Moto2", &MagicMoto::Moto2);
    RegisterOperation("Moto3", &MagicMoto::Moto3);
}

// Ownership is tested before anything changes, so a refusal leaves the field and the stored value
// alone. The save comes last so that it covers the value just stored.
void MagicMoto::Select(int bike) {
    if (!IsBikeOwned(bike)) {
        ks::Log::Info("MagicMoto: bike " + std::to_string(bike) + " is not owned; the selection stays " +
                      std::to_string(SelectMoto));
        return;
    }
    SelectMoto = bike;
    StoreSelectedBike(bike);
    SavedPrefs::Save();
}

void MagicMoto::Update() {
    // The stored value is not written back: it is the same value, and a write per frame is needless I/O.
    SelectMoto = SavedPrefs::GetInt(keys::kSelectMoto, 0);
    // A stored value outside the range leaves the images as they were rather than switching all
    // eight off.
    if (SelectMoto < 0 || SelectMoto >= kBikeCount) return;
    const std::array<const ks::Handle<ks::GameObject>*, 8> pairs{&M, &m, &M1, &m1, &M2, &m2, &M3, &m3};
    // Halving the index maps two neighbouring handles to one bike, so the array order matters:
    // with SelectMoto 2, i = 4 and i = 5 both give 2 and light M2 and m2.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        SetImagesEnabled(*pairs[i], static_cast<int>(i / 2) == SelectMoto);
}

void Garage::Awake() {
    RegisterOperation("MotoGarage", &Garage::MotoGarage);
    RegisterOperation("MotoGarage1", &Garage::MotoGarage1);
    RegisterOperation("MotoGarage2", &Garage::MotoGarage2);
    RegisterOperation("MotoGarage3", &Garage::MotoGarage3);
}

void Garage::Update() {
    if (MenuGarage < 0 || MenuGarage > 3) return;
    const std::array<const ks::Handle<ks::GameObject>*, 4> panels{&PanelMoto, &PanelMoto1, &PanelMoto2,
                                                                  &PanelMoto3};
    for (std::size_t i = 0; i < panels.size(); ++i) SetActive(*panels[i], static_cast<int>(i) == MenuGarage);
}

void SelectMotoScr::Awake() {
    // A corrupt selection rides bike 0 rather than leaving the level as built.
    SelectMoto = SelectedBike();
}

void SelectMotoScr::Update() {
    const std::array<std::pair<const ks::Handle<ks::GameObject>*, const ks::Handle<ks::GameObject>*>, 3>
        pairs{{{&Moto, &Cam}, {&Moto1, &Cam1}, {&Moto2, &Cam2}}};
    if (SelectMoto < 0 || SelectMoto > 3) return;
    // Selection 3 matches no i here, so the loop switches all three pairs off before bike 3's pair
    // is switched on below.
    for (int i = 0; i < 3; ++i) {
        SetActive(*pairs[static_cast<std::size_t>(i)].first, i == SelectMoto);
        SetActive(*pairs[static_cast<std::size_t>(i)].second, i == SelectMoto);
    }
    // Bike 3's pair is the level's for the other selections.
    if (SelectMoto == 3) {
        SetActive(Moto3, true);
        SetActive(Cam3, true);
    }
}

}  // namespace kickstand
