/*
 * Drives the motorcycle from the hub's inputs, one physics tick at a time. Start finds the hub,
 * body and wheels, checks them and scales the scene's values; if anything essential is missing,
 * ready_ stays false and the ticks do nothing. Each tick first publishes engine speed and road
 * speed, then applies throttle, brakes, grip and reverse, which read those values. The marker CoM
 * holds the centre of mass: steps move the marker, and ApplyCenterOfMass copies it to the body.
 */
#include "bike/bike_component.h"

#include <string>

#include "bike/bike_readout.h"
#include "bike/drive_train.h"
#include "bike/rear_brake_grip.h"
#include "bike/steering_limit.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace kickstand {

BikeComponent::BikeComponent(const BikeVariant& variant, PublishedBikeValues& published)
    : wheelbarRestrictCurve(DefaultSteeringLimit()), variant_(variant), published_(published) {}

// Missing objects make the bike unusable, while bad gear data is repaired and reported, so the
// result covers the objects only.
bool BikeComponent::SetUpIsUsable() {
    // The tick assumes all of these; one clear line at start beats a failed hook on every tick.
    const std::string who = std::string(variant_.typeName) + " on \"" + name() + "\": ";
    bool usable = true;
    auto require = [&](bool present, const char* what) {
        if (!present) {
            ks::Log::Error(who + what);
            usable = false;
        }
    };
    require(static_cast<bool>(ctrlHub_),
            ("no scene object \"" + std::string(variant_.hubObject) + "\"").c_str());
    // Tested only when the hub object exists, so a missing hub gives one error and not two.
    if (ctrlHub_) require(static_cast<bool>(outsideControls_), "its hub object has no controlHub");
    require(static_cast<bool>(body_), "no Rigidbody on the bike's object");
    require(coll_frontWheel && coll_rearWheel, "coll_frontWheel or coll_rearWheel is not set");
    require(static_cast<bool>(CoM), "the centre-of-mass marker CoM is not set");
    if (GearRatio.empty()) {
        ks::Log::Error(who + "GearRatio is empty; riding in one gear of ratio 1");
        GearRatio = {1.0f};
    }
    // Must follow the refill above, which guarantees at least one gear. With an empty list and
    // CurrentGear 3, the list becomes one ratio and the gear 0, so the tick's lookup stays in
    // range.
    if (CurrentGear < 0 || CurrentGear >= static_cast<int>(GearRatio.size())) {
        ks::Log::Warning(who + "CurrentGear " + std::to_string(CurrentGear) +
                         " is not a gear; starting in first");
        CurrentGear = 0;
    }
    return usable;
}

void BikeComponent::Start() {
    // 1. The hub of this set-up.
    ctrlHub_ = ks::GameObject::Find(variant_.hubObject);
    if (ctrlHub_) outsideControls_ = ctrlHub_->GetComponent<controlHub>();
    body_ = GetComponent<ks::Rigidbody>();
    ready_ = SetUpIsUsable();
    if (!ready_) return;
    // Moving the centre of mass must not change the inertia.
    const ks::Vector3 inertia = body_->inertiaTensor();
    ApplyCenterOfMass();
    body_->SetInertiaTensor(inertia);
    // Black tyres, and a drawn pose smoothed between physics ticks.
    PaintWheelsBlack();
    body_->SetInterpolation(ks::RigidbodyInterpolation::Interpolate);
    // The scene gives the torques in thirtieths and twentieths.
    frontBrakePower *= 30.0f;
    // The field is overwritten, so this must run once: 85 becomes 1700, and a second pass would
    // make it 34000.
    EngineTorque *= 20.0f;
    // The springs to return to, and the wheelbase the handling scales by.
    normalRearSuspSpring_ = static_cast<int>(coll_rearWheel->suspensionSpring.spring);
    // The cast drops any fraction. Both springs are read here before riding changes them.
    normalFrontSuspSpring_ = static_cast<int>(coll_frontWheel->suspensionSpring.spring);
    // Measured along the local z axis: a front wheel at 0.8 and a rear wheel at -0.7 give 1.5.
    baseDistance_ =
        coll_frontWheel->transform().localPosition().z - coll_rearWheel->transform().localPosition().z;
}

void BikeComponent::FixedUpdate() {
    if (!ready_) return;
    ks::WheelCollider& rear = *coll_rearWheel;
    // Engine speed from the rear wheel, gears, the stability aid as the hub asks.
    published_.EngineRPM = EngineSpeed(rear.rpm(), GearRatio[static_cast<std::size_t>(CurrentGear)],
                                       EngineRedline, MaxEngineRPM);
    // The engine speed just published used the old gear's ratio; a shift made here shows in it
    // from the next tick.
    ShiftGears();
    // Read before the throttle and brake steps, which test it to decide on a weight shift.
    esp_ = outsideControls_->ESPMode;
    // The visible wheels, swing arm and fork follow the wheel colliders.
    ApplyLocalPositionToVisuals(*coll_frontWheel);
    ApplyLocalPositionToVisuals(rear);
    UpdateSuspensionVisuals();
    // Air drag, and the speed everyone else reads.
    const float speed = body_->velocity().magnitude();
    if (!crashed) ApplyAirDrag(speed);
    published_.bikeSpeed = PublishedBikeSpeed(speed);
    // Throttle, front brake, rear brake and its grip, reverse.
    const float v = outsideControls_->Vertical;
    // The rear spring goes back towards normal on each tick that did not stiffen it.
    if (!ApplyThrottle(v)) RearSuspensionRestoration();
    ApplyFrontBrake(v);
    ApplyRearBrakeAndGrip();
    TakeReverseRequest();
    // Steering, weight shift, stability aid and the crash check.
    HandlingSteps(v);
}

void BikeComponent::ShiftGears() {
    // The qualifier is needed: inside the class the plain name finds this member function, which
    // hides the free one.
    CurrentGear = kickstand::ShiftGears(CurrentGear, published_.EngineRPM, coll_rearWheel->rpm(), GearRatio,
                                        MaxEngineRPM, MinEngineRPM);
}

void BikeComponent::ApplyAirDrag(float metresPerSecond) {
    // At 21 m/s the drag is 0.1 times airRes and the angular drag 1.05 + 7 = 8.05.
    body_->SetDrag(metresPerSecond / 210.0f * airRes);
    body_->SetAngularDrag(metresPerSecond / 20.0f + 7.0f);
}

// True only for forward throttle above 0.9, the case that stiffens the rear spring; the caller
// restores the spring otherwise.
bool BikeComponent::ApplyThrottle(float v) {
    if (crashed) return false;
    ks::WheelCollider& front = *coll_frontWheel;
    ks::WheelCollider& rear = *coll_rearWheel;
    const bool reverse = published_.isReverseOn;
    if (v > 0.0f && !reverse) {
        front.brakeTorque = 0.0f;
        rear.motorTorque = EngineTorque * v;
        ks::Vector3 com = CoM->localPosition();
        // Sideways position is kept, height returns to normalCoM, and the fore-and-aft place
        // follows the current mass shift.
        CoM->SetLocalPosition({com.x, normalCoM, tmpMassShift_});
        ApplyCenterOfMass();
    }
    if (v > 0.0f && reverse) {
        rear.motorTorque = ReverseTorque(published_.bikeSpeed, v, EngineTorque);
        ks::Vector3 com = CoM->localPosition();
        CoM->SetLocalPosition({com.x, normalCoM, tmpMassShift_});
        ApplyCenterOfMass();
    }
    if (v > 0.9f && !reverse) {
        front.brakeTorque = 0.0f;
        // Replaces the proportional torque set above: at 0.9 the wheel gets 0.9 of EngineTorque,
        // just beyond it 1.2.
        rear.motorTorque = EngineTorque * 1.2f;
        // Overrides the value ApplyAirDrag set earlier in this tick, so the air drag step has to
        // come first.
        body_->SetAngularDrag(20.0f);
        if (!esp_) WheelieShift();
        ApplyCenterOfMass();
        StiffenRearSpring();
        return true;
    }
    return false;
}

void BikeComponent::ApplyFrontBrake(float v) {
    if (!crashed && v < 0.0f && !isFrontWheelInAir_) {
        // v is negative here, so the sign is turned: a scene value of 100, scaled to 3000, gives
        // 1500 at v = -0.5.
        coll_frontWheel->brakeTorque = -v * frontBrakePower;
        coll_rearWheel->motorTorque = 0.0f;
        if (!esp_) BrakingShift();
        ApplyCenterOfMass();
        forgeBlocked_ = true;
    } else if (variant_.softensFrontAfterBraking) {
        FrontSuspensionRestoration(0);
    }
}

void BikeComponent::ApplyRearBrakeAndGrip() {
    ks::WheelCollider& front = *coll_frontWheel;
    ks::WheelCollider& rear = *coll_rearWheel;
    const bool braking = !crashed && outsideControls_->rearBrakeOn;
    if (braking) {
        rear.brakeTorque = frontBrakePower * 0.5f;
        const float pitch = transform().localEulerAngles().x;
        // The angle is read as 0 to 360, so this window means a pitch below -10 degrees: 340 (-20)
        // moves the marker, 355 (-5) does not.
        if (pitch > 180.0f && pitch < 350.0f) {
            const ks::Vector3 com = CoM->localPosition();
            CoM->SetLocalPosition({com.x, com.y, tmpMassShift_});
        }
    } else {
        rear.brakeTorque = 0.0f;
    }
    // Runs on every tick, braking or not, because the loss it returns is the input of the next
    // tick.
    const WheelGrip grip = StepRearBrakeGrip(stiffPowerGain_, braking, tmpMassShift_, published_.bikeSpeed);
    stiffPowerGain_ = grip.loss;
    front.sidewaysFriction.stiffness = grip.front;
    rear.sidewaysFriction.stiffness = grip.rear;
}

void BikeComponent::TakeReverseRequest() {
    controlHub& hub = *outsideControls_;
    // A request made while moving stays pending until the published speed is no longer above 0.
    // Clearing it makes one request toggle reverse only once.
    if (!crashed && hub.reverse && !(published_.bikeSpeed > 0.0f)) {
        hub.reverse = false;
        published_.isReverseOn = !published_.isReverseOn;
    }
}

void BikeComponent::ApplyCenterOfMass() {
    body_->SetCenterOfMass(CoM->localPosition());
}

void BikeComponent::OnGUI() {
    // Drawn without testing ready_, so it uses only published values and own fields; the camera is
    // optional.
    if (variant_.drawsReadout) DrawBikeReadout(MakeBikeReadout(published_, CurrentGear, esp_));
    if (Camara) Camara->SetActive(published_.isReverseOn);
}

}  // namespace kickstand
