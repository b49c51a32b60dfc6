// The handling steps of the bike's physics tick: steering limited by speed, the rider's weight
// shift, the wheelie and braking shifts the stability aid suppresses, the neutral reset, restart and
// the crash test.

#include "bike/bike_component.h"
#include "bike/centre_of_mass_moves.h"
#include "bike/crash_attitude.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace kickstand {

namespace {
/// Where a full restart puts the bike.
constexpr ks::Vector3 kFullRestartPoint{0.0f, 1.0f, -11.0f};
}  // namespace

// The kickstand:: prefix picks the free function, because a plain call would find this member,
// which hides it. Only the marker moves here; the body keeps its old centre of mass until
// ApplyCenterOfMass runs.
void BikeComponent::WheelieShift() {
    const float roll = transform().localEulerAngles().z;
    CoM->SetLocalPosition(kickstand::WheelieShift(CoM->localPosition(), tmpMassShift_, baseDistance_, roll,
                                                  published_.bikeSpeed));
}

void BikeComponent::BrakingShift() {
    const ks::Vector3 euler = transform().localEulerAngles();
    BrakingShiftInput in;
    in.bikeSpeed = published_.bikeSpeed;
    in.frontBrakePower = frontBrakePower;
    in.massShift = tmpMassShift_;
    in.rearBrakeOn = outsideControls_->rearBrakeOn;
    in.crashed = crashed;
    in.roll = euler.z;
    in.pitch = euler.x;
    in.normalCoM = normalCoM;
    in.mass = body_->mass();
    CoM->SetLocalPosition(kickstand::BrakingShift(CoM->localPosition(), in));
}

// The order matters: ShiftWeight sets tmpMassShift_, NeutralReset still uses it, and
// ReleaseWeightShift clears it afterwards. CrashTest follows Restart so that it judges the
// restored attitude, and the motor cut comes last so that a crash found in this tick already stops
// the drive.
void BikeComponent::HandlingSteps(float v) {
    Steer();
    ShiftWeight();
    NeutralReset(v);
    ReleaseWeightShift();
    Restart();
    CrashTest();
    if (crashed) coll_rearWheel->motorTorque = 0.0f;
}

// The curve gives the limit for the current speed and the input scales it: a limit of 30 degrees
// with Horizontal at -0.5 steers to -15. With no input or after a crash the wheel goes straight
// and the bar step is skipped.
void BikeComponent::Steer() {
    const float h = outsideControls_->Horizontal;
    tempMaxWheelAngle_ = wheelbarRestrictCurve.Evaluate(published_.bikeSpeed);
    if (crashed || h == 0.0f) {
        coll_frontWheel->steerAngle = 0.0f;
        return;
    }
    coll_frontWheel->steerAngle = tempMaxWheelAngle_ * h;
    TurnSteeringBar();
}

void BikeComponent::ShiftWeight() {
    const controlHub& hub = *outsideControls_;
    if (hub.VerticalMassShift != 0.0f) {
        // A full input of 1 moves the centre of mass 0.08 m along z; the sideways divisor of 40
        // below gives 0.025 m along x.
        tmpMassShift_ = hub.VerticalMassShift / 12.5f;
        const ks::Vector3 com = CoM->localPosition();
        CoM->SetLocalPosition({com.x, com.y, tmpMassShift_});
        ApplyCenterOfMass();
    }
    if (hub.HorizontalMassShift != 0.0f) {
        const ks::Vector3 com = CoM->localPosition();
        CoM->SetLocalPosition({hub.HorizontalMassShift / 40.0f, com.y, com.z});
        ApplyCenterOfMass();
    }
}

// Runs when an upright bike gets neither throttle nor brake, or when the rider brakes with the
// front wheel off the ground. Height returns to normalCoM, while a held fore/aft shift survives
// through tmpMassShift_.
void BikeComponent::NeutralReset(float v) {
    const bool coasting = !crashed && v == 0.0f && !outsideControls_->rearBrakeOn;
    const bool brakingInAir = v < 0.0f && isFrontWheelInAir_;
    if (!coasting && !brakingInAir) return;
    const ks::Vector3 com = CoM->localPosition();
    CoM->SetLocalPosition({com.x, normalCoM, tmpMassShift_});
    ZeroTorques();
    ApplyCenterOfMass();
}

void BikeComponent::ReleaseWeightShift() {
    // Written to the marker only: the body gets them at the next application.
    const controlHub& hub = *outsideControls_;
    // On the tick of release NeutralReset has already used the old shift, so the zero set here
    // takes effect from the next tick.
    ks::Vector3 com = CoM->localPosition();
    if (hub.VerticalMassShift == 0.0f) {
        com.z = 0.0f;
        tmpMassShift_ = 0.0f;
    }
    if (hub.HorizontalMassShift == 0.0f) com.x = 0.0f;
    CoM->SetLocalPosition(com);
}

void BikeComponent::Restart() {
    const controlHub& hub = *outsideControls_;
    if (!hub.restartBike) return;
    ks::Transform& root = transform();
    // Acts only together with restartBike. The lift below still follows, so the bike ends at y =
    // 1.1.
    if (hub.fullRestartBike) root.SetPositionAndRotation(kFullRestartPoint, ks::Quaternion::identity());
    crashed = false;
    root.SetPosition(root.position() + ks::Vector3{0.0f, 0.1f, 0.0f});
    // Keeps the heading and drops pitch and roll, so CrashTest, next in the tick, reads an upright
    // bike.
    root.SetLocalRotation(ks::Quaternion::Euler(0.0f, root.localEulerAngles().y, 0.0f));
    body_->SetVelocity(ks::Vector3::zero());
    body_->SetAngularVelocity(ks::Vector3::zero());
    CoM->SetLocalPosition({0.0f, normalCoM, 0.0f});
    ZeroTorques();
    ApplyCenterOfMass();
}

void BikeComponent::CrashTest() {
    const ks::Vector3 euler = transform().localEulerAngles();
    const CrashAngles angles{crashAngle01, crashAngle02, crashAngle03, crashAngle04};
    if (!IsCrashAttitude(euler.z, euler.x, angles)) return;
    body_->SetDrag(0.1f);
    body_->SetAngularDrag(0.01f);
    crashed = true;
    CoM->SetLocalPosition({0.0f, CoMWhenCrahsed, 0.0f});
    ApplyCenterOfMass();
}

void BikeComponent::ZeroTorques() {
    for (ks::WheelCollider* wheel : {coll_frontWheel.get(), coll_rearWheel.get()}) {
        wheel->motorTorque = 0.0f;
        wheel->brakeTorque = 0.0f;
    }
}

}  // namespace kickstand
