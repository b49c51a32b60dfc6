/*
 * Answers ownership from two saved records and writes both on a purchase. These functions change
 * stored values only, so the caller must save afterwards.
 */
#include "progress/bike_ownership.h"

#include <string>

#include "engine/core/log.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/shop_catalogue.h"

namespace kickstand {

// The range check comes first, so no key is built for a bike that does not exist.
bool IsBikeOwned(int bike) {
    if (bike < 0 || bike >= kBikeCount) return false;
    if (bike == 0) return true;
    return SavedPrefs::GetInt(keys::MotoPurchased(bike), keys::MotoPurchasedDefault(bike)) == 1 ||
           SavedPrefs::GetInt(keys::MotoComprada(bike), 0) == 1;
}

void RecordBikePurchase(int bike) {
    if (bike < 0 || bike >= kBikeCount) return;
    SavedPrefs::SetInt(keys::MotoPurchased(bike), 1);
    if (bike > 0) SavedPrefs::SetInt(keys::MotoComprada(bike), 1);
}

int SelectedBike() {
    const int stored = SavedPrefs::GetInt(keys::kSelectMoto, 0);
    if (stored >= 0 && stored < kBikeCount) return stored;
    ks::Log::Warning("\"SelectMoto\" holds " + std::to_string(stored) + ", which is no bike; riding bike 0");
    return 0;
}

// Stored as given; SelectedBike checks the range when reading.
void StoreSelectedBike(int bike) {
    SavedPrefs::SetInt(keys::kSelectMoto, bike);
}

}  // namespace kickstand
