/*
 * Marks the bike crashed when a hard enough hit comes from a car or from fixed geometry that is
 * not terrain.
 */
#include "scenes/city/car_crash.h"

#include "bike/bike_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "world/car_engine.h"

namespace kickstand {

void CarCrash::OnCollisionEnter(const ks::Collision& collision) {
    if (!bike || bike->crashed) return;
    const bool car = collision.rigidbody && collision.rigidbody->GetComponent<CarEngine>();
    // A rigidbody without a CarEngine passes neither test, so knocking into one does not crash the
    // bike here.
    const bool wall =
        !collision.rigidbody && collision.collider && !collision.collider->CompareTag("Terrain");
    if ((car || wall) && collision.relativeVelocity.magnitude() > crashSpeed) bike->crashed = true;
}

}  // namespace kickstand
