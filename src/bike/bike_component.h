#pragma once
// The motorbike: the component on the bike's root object ("rigid_bike") that turns the control hub's
// inputs into wheel-collider torques, tyre grip, air drag and centre-of-mass moves on every physics
// tick, keeps the visible wheels, swing arm and fork in step with the wheel colliders, and publishes
// speed, engine speed and reverse state for the rider, sounds and dials.
//
// One implementation serves both bike set-ups of a level; MyBike and MyBike1 (my_bike.h) only pick
// the variant and own their published values. The tick's steps live in three files: the drive train
// (bike_component.cpp), handling and crash (bike_handling.cpp), suspension and visuals
// (bike_visuals.cpp).

#include <vector>

#include "bike/bike_variant.h"
#include "bike/control_hub.h"
#include "engine/core/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "engine/physics/raycast_hit.h"

namespace ks {
class Rigidbody;
class WheelCollider;
}  // namespace ks

namespace kickstand {

class BikeComponent : public ks::Behaviour {
public:
    std::string_view typeName() const override { return variant_.typeName; }

    // ---- Scene set-up (public fields, as a scene builder fills them)
    /// Front wheel collider; its object must be named "coll_front_wheel".
    ks::Handle<ks::WheelCollider> coll_frontWheel;
    /// Rear wheel collider: drives and brakes.
    ks::Handle<ks::WheelCollider> coll_rearWheel;
    /// Visible wheels: the first child of each collider's object.
    ks::Handle<ks::GameObject> meshFrontWheel;
    ks::Handle<ks::GameObject> meshRearWheel;
    /// The bike has crashed; cleared only by a restart.
    bool crashed = false;
    /// Roll range (degrees, local Euler z) in which the bike counts as crashed.
    float crashAngle01 = 0.0f;
    float crashAngle02 = 0.0f;
    /// Pitch range (degrees, local Euler x) in which the bike counts as crashed.
    float crashAngle03 = 0.0f;
    float crashAngle04 = 0.0f;
    /// Rear-view camera object, shown while reversing.
    ks::Handle<ks::GameObject> Camara;
    /// Centre-of-mass marker, a direct child of the root; its local position is what gets applied.
    ks::Handle<ks::Transform> CoM;
    /// Riding height of the centre of mass (m, local y).
    float normalCoM = 0.0f;
    /// Height of the centre of mass after a crash (m, local y).
    float CoMWhenCrahsed = 0.0f;
    /// Swing arm, handlebar-and-fork assembly, lower fork leg.
    ks::Handle<ks::Transform> rearPendulumn;
    ks::Handle<ks::Transform> steeringWheel;
    ks::Handle<ks::Transform> suspensionFront_down;
    /// Maximum steer angle (degrees) over bikeSpeed (km/h).
    ks::AnimationCurve wheelbarRestrictCurve;
    /// Front brake torque at full input (N m); the creation hook multiplies it by 30.
    float frontBrakePower = 0.0f;
    /// Rear motor torque at full throttle (N m); the creation hook multiplies it by 20.
    float EngineTorque = 0.0f;
    /// Air-resistance factor: drag = speed (m/s) / 210 × airRes.
    float airRes = 0.0f;
    /// Up-shift engine speed (rev/min).
    float MaxEngineRPM = 0.0f;
    /// Above this the published engine speed reads MaxEngineRPM (rev/min).
    float EngineRedline = 0.0f;
    /// Down-shift engine speed (rev/min).
    float MinEngineRPM = 0.0f;
    /// Ratio per gear, first gear first.
    std::vector<float> GearRatio;
    /// Index into GearRatio.
    int CurrentGear = 0;

    // ---- Working state others may read
    bool IsFrontWheelInAir() const { return isFrontWheelInAir_; }
    /// Grip loss built up by the rear brake.
    float StiffPowerGain() const { return stiffPowerGain_; }
    /// Fore/aft weight-shift offset of the centre of mass (m).
    float TmpMassShift() const { return tmpMassShift_; }
    /// The stability aid as this tick copied it from the hub.
    bool ESP() const { return esp_; }
    /// Wheelbase (m): front collider local z minus rear collider local z.
    float BaseDistance() const { return baseDistance_; }
    float TempMaxWheelAngle() const { return tempMaxWheelAngle_; }
    int NormalFrontSuspSpring() const { return normalFrontSuspSpring_; }
    int NormalRearSuspSpring() const { return normalRearSuspSpring_; }
    bool ForgeBlocked() const { return forgeBlocked_; }
    /// The hub this bike reads; empty when its scene object was missing.
    const ks::Handle<controlHub>& Hub() const { return outsideControls_; }
    const PublishedBikeValues& Published() const { return published_; }
    const BikeVariant& Variant() const { return variant_; }

    // ---- Hooks and operations
    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;
    /// Picks the gear for the engine speed of this tick.
    virtual void ShiftGears();
    /// Puts a collider's visible wheel on the ground under it (or at full droop), steers and spins it.
    virtual void ApplyLocalPositionToVisuals(ks::WheelCollider& collider);
    /// One step back from a boost-stiffened rear spring.
    virtual void RearSuspensionRestoration();
    /// After front braking: the front spring drops to sprWeakness once, then recovers by 500 per tick.
    virtual void FrontSuspensionRestoration(int sprWeakness);

protected:
    BikeComponent(const BikeVariant& variant, PublishedBikeValues& published);

private:
    // Drive train steps (bike_component.cpp).
    void ApplyAirDrag(float metresPerSecond);
    bool ApplyThrottle(float v);
    void ApplyFrontBrake(float v);
    void ApplyRearBrakeAndGrip();
    void TakeReverseRequest();
    /// Copies the marker's local position into the rigid body.
    void ApplyCenterOfMass();

    // Handling steps (bike_handling.cpp).
    void WheelieShift();
    void BrakingShift();
    void Steer();
    void ShiftWeight();
    void NeutralReset(float v);
    void ReleaseWeightShift();
    void Restart();
    void CrashTest();
    void HandlingSteps(float v);
    void ZeroTorques();

    // Suspension and visual steps (bike_visuals.cpp).
    void UpdateSuspensionVisuals();
    void TurnSteeringBar();
    void StiffenRearSpring();
    void PaintWheelsBlack();

    bool SetUpIsUsable();

    const BikeVariant& variant_;
    PublishedBikeValues& published_;

    bool isFrontWheelInAir_ = true;
    float stiffPowerGain_ = 0.0f;
    float tmpMassShift_ = 0.0f;
    int normalFrontSuspSpring_ = 0;
    int normalRearSuspSpring_ = 0;
    bool forgeBlocked_ = true;
    float baseDistance_ = 0.0f;
    float tempMaxWheelAngle_ = 0.0f;
    ks::Vector3 wheelCCenter_;
    ks::RaycastHit hit_;
    ks::Handle<ks::GameObject> ctrlHub_;
    ks::Handle<controlHub> outsideControls_;
    bool esp_ = false;
    ks::Handle<ks::Rigidbody> body_;
    /// Set when Start found everything the tick needs; otherwise the tick does nothing.
    bool ready_ = false;
};

}  // namespace kickstand
