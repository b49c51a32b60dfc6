#pragma once
// Which bikes the player owns and rides. Two purchase records exist side by side, the carousel's
// "MotoPurchased_{n}" and the garage panels' "Moto{n}Comprada"; a purchase on either path sets both,
// and a bike counts as owned when either says so, so no bike is sold twice and the motocross lock sees
// a carousel purchase. Nothing here saves: a purchase sets balance, ownership and selection, then saves
// once.

namespace kickstand {

/// Bike 0 always; another when either of its purchase records holds 1. Outside 0 ... 3: not owned.
bool IsBikeOwned(int bike);
/// Stores 1 under both purchase records of the bike (bike 0 has only the carousel's).
void RecordBikePurchase(int bike);
/// "SelectMoto"; a value outside 0 ... 3 (a corrupt store) is logged and reads as bike 0.
int SelectedBike();
/// Stores the selection (0 ... 3).
void StoreSelectedBike(int bike);

}  // namespace kickstand
