/*
 * Finds the first active bike among the four and, in Start, passes its rigid body to the stop
 * zones and its bike component to the autopilot.
 */
#include "scenes/level/level_ridden_bike.h"

#include "bike/bike_component.h"
#include "engine/physics/rigidbody.h"

namespace kickstand {

ks::Handle<ks::GameObject> LevelRiddenBike::ridden() const {
    for (const ks::Handle<ks::GameObject>& bike : bikes)
        if (bike && bike->activeInHierarchy()) return bike;
    return {};
}

void LevelRiddenBike::Start() {
    const ks::Handle<ks::GameObject> bike = ridden();
    // With no bike active, the zones and the pilot keep what they were given at build time.
    if (!bike) return;
    const ks::Handle<ks::Rigidbody> body = bike->GetComponent<ks::Rigidbody>();
    for (ks::Handle<missions::NumberedFinish>& zone : stopZones) zone->rb = body;
    if (pilot) pilot->bike = bike->GetComponent<BikeComponent>();
}

}  // namespace kickstand
