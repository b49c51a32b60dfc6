/*
 * Reads a body's velocity each frame as km/h, for a label or a bare number.
 */
#include "bike/speed_probes.h"

#include "engine/core/number_format.h"
#include "engine/physics/rigidbody.h"

namespace kickstand {

// Magnitude has no sign: 10 m/s forwards, backwards or falling all give 36.
float ProbeSpeedKmh(const ks::Rigidbody& body) {
    return body.velocity().magnitude() * 36.0f / 10.0f;
}

void BikeSpeed::Awake() {
    rb_ = GetComponent<ks::Rigidbody>();
}

void BikeSpeed::Update() {
    if (!rb_) return;
    Speed = ProbeSpeedKmh(*rb_);
    TextoSpeed = ks::FormatF0(Speed) + " km/h";
}

void BrakeTest::Update() {
    if (rb) Speed = ProbeSpeedKmh(*rb);
}

}  // namespace kickstand
