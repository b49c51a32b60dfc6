#pragma once
// Puts its object at a fixed place when it is created, keeping its rotation.

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"

namespace kickstand {

class PositionPruebasBike final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PositionPruebasBike"; }

    /// The place (world m).
    static constexpr ks::Vector3 Prueba1{2502.0f, 46.0f, -242.0f};

    void Awake() override { transform().SetPosition(Prueba1); }
};

}  // namespace kickstand
