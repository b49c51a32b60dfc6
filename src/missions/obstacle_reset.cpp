/*
 * Puts movable obstacles back to their start pose on a button operation. PonerPositions raises a
 * flag, Update of the same class times and lowers it, and InitialPosition polls it and rewrites
 * its pose while it reads 1.
 */
#include "missions/obstacle_reset.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

namespace {

/// Seconds the reset pulse lasts, just over.
constexpr float kPulse = 0.1f;

}  // namespace

void PonerPosicionesObstaculos::Awake() {
    RegisterOperation("PonerPositions", &PonerPosicionesObstaculos::PonerPositions);
}

void PonerPosicionesObstaculos::PonerPositions(const std::string&) {
    PonerPosiciones = 1;
}

void PonerPosicionesObstaculos::Update() {
    if (PonerPosiciones == 1) TiempoPositions += ks::Time::deltaTime();
    // With ticks of 0.04 s the clock reads 0.04, 0.08 and 0.12, so the third ends the pulse.
    if (TiempoPositions > kPulse) {
        PonerPosiciones = 0;
        TiempoPositions = 0.0f;
    }
}

void InitialPosition::Start() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    rb = GetComponent<ks::Rigidbody>();
    PonerPos = world().Find(kObstacleResetObject);
    if (PonerPos) PPO = PonerPos->GetComponent<PonerPosicionesObstaculos>();
}

void InitialPosition::Update() {
    PonerPosicionesB = PPO->PonerPosiciones;
    if (PonerPosicionesB != 1) return;
    transform().SetPositionAndRotation(startPosition_, startRotation_);
    // Without this the body would carry its old speed on from the start pose.
    if (rb) rb->SetVelocity(ks::Vector3::zero());
}

}  // namespace kickstand::missions
