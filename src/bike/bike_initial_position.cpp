/*
 * Records the object's pose once in Awake and restores it whenever the operation registered there
 * under "PosicionesIniciales" is called.
 */
#include "bike/bike_initial_position.h"

#include "engine/physics/rigidbody.h"

namespace kickstand {

void BikeInitialPosition::Awake() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    rb = rb1 = rb2 = rb3 = GetComponent<ks::Rigidbody>();
    RegisterOperation("PosicionesIniciales", &BikeInitialPosition::PosicionesIniciales);
}

void BikeInitialPosition::PosicionesIniciales(const std::string& /*PosIni*/) {
    transform().SetPositionAndRotation(startPosition_, startRotation_);
    // Empty handles are skipped; filled ones normally name the same body, so repeating the write
    // changes nothing.
    for (const ks::Handle<ks::Rigidbody>* body : {&rb, &rb1, &rb2, &rb3})
        if (*body) (*body)->SetVelocity(ks::Vector3::zero());
}

}  // namespace kickstand
