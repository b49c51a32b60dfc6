#pragma once
// Puts a bike back where it stood when the scene started, from an interface event.

#include "engine/core/behaviour.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {
class Rigidbody;
}

namespace kickstand {

class BikeInitialPosition final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BikeInitialPosition"; }

    /// All four get the object's own rigid body at creation, whatever the scene set.
    ks::Handle<ks::Rigidbody> rb, rb1, rb2, rb3;

    void Awake() override;
    /// Restores the start pose and stops the body's travel (its spin is kept). The argument is ignored.
    void PosicionesIniciales(const std::string& PosIni);

private:
    ks::Vector3 startPosition_;
    ks::Quaternion startRotation_;
};

}  // namespace kickstand
