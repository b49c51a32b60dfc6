#include "scenes/level/level_ridden_bike.h"

#include "bike/bike_component.h"
#include "engine/physics/rigidbody.h"
#include "missions/cargar_nivel1.h"
#include "missions/level_missions.h"
#include "progress/magic_moto.h"

namespace kickstand {

int LevelRiddenBike::ridden() const {
    for (int k = 0; k < 4; ++k)
        if (pairs.moto[static_cast<std::size_t>(k)] &&
            pairs.moto[static_cast<std::size_t>(k)]->activeInHierarchy())
            return k;
    return -1;
}

void LevelRiddenBike::Awake() {
    // After the selection's creation hook read the store: the store keeps the player's own choice.
    if (setup && selection && setup->chosen() && IsMotocrossMission(*setup->chosen()))
        selection->SelectMoto = kMotocrossBike;
}

void LevelRiddenBike::Follow() {
    const int k = ridden();
    if (k < 0 || k == following_) return;
    following_ = k;
    pairs.Ride(k);
    const ks::Handle<ks::GameObject> bike = pairs.moto[static_cast<std::size_t>(k)];
    const ks::Handle<ks::Rigidbody> body = bike->GetComponent<ks::Rigidbody>();
    for (ks::Handle<missions::NumberedFinish>& zone : stopZones) zone->rb = body;
    if (pilot) pilot->bike = bike->GetComponent<BikeComponent>();
}

}  // namespace kickstand
