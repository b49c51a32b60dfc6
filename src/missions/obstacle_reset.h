#pragma once
// The obstacle reset on "MagicUI" (`PonerPosicionesObstaculos`): `PonerPositions`, bound to the restart
// controls, starts a pulse of just over 0.1 s of frame time, during which every movable obstacle
// (`InitialPosition`) goes back to its start pose. A second call within the pulse does not lengthen it.
// `InitialPosition` sits on each obstacle and finds the reset on "MagicUI" at creation.

#include "engine/core/behaviour.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {
class Rigidbody;
}

namespace kickstand::missions {

class PonerPosicionesObstaculos final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PonerPosicionesObstaculos"; }

    /// 1 during the reset pulse; seconds since it began.
    int PonerPosiciones = 0;
    float TiempoPositions = 0.0f;

    /// Button operation: starts the pulse. The argument is ignored.
    void PonerPositions(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

class InitialPosition final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "InitialPosition"; }

    /// The obstacle's own rigid body, taken at creation.
    ks::Handle<ks::Rigidbody> rb;
    /// Copy of the reset's pulse flag this frame.
    int PonerPosicionesB = 0;

    void Start() override;
    void Update() override;

private:
    ks::Vector3 startPosition_;
    ks::Quaternion startRotation_;
    ks::Handle<ks::GameObject> PonerPos;
    ks::Handle<PonerPosicionesObstaculos> PPO;
};

}  // namespace kickstand::missions
