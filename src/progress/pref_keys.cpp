/*
 * Builds the per-bike purchase keys: bike 2 gives "Moto2Comprada" and "MotoPurchased_2". Only bike
 * 0 defaults to 1.
 */
#include "progress/pref_keys.h"

namespace kickstand::keys {

std::string MotoComprada(int bike) {
    return "Moto" + std::to_string(bike) + "Comprada";
}

std::string MotoPurchased(int bike) {
    return "MotoPurchased_" + std::to_string(bike);
}

int MotoPurchasedDefault(int bike) {
    return bike == 0 ? 1 : 0;
}

}  // namespace kickstand::keys
