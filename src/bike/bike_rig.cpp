/*
 * Assembles a complete bike in a world from a tuning and a few options. BuildBikeRig creates the
 * root, hangs the colliders, wheels and marker objects below it through the two helpers Part and
 * Wheel, then adds the rigid body and the chosen bike component. The tuning is copied into the
 * component's public fields and the parts are wired to its handles before the function returns.
 * The result hands the caller handles to the pieces it may need later.
 */
#include "bike/bike_rig.h"

#include "bike/my_bike.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace kickstand {

namespace {

ks::WheelFrictionCurve Curve(const FrictionTuning& f) {
    return ks::WheelFrictionCurve{f.extremumSlip, f.extremumValue, f.asymptoteSlip, f.asymptoteValue,
                                  f.stiffness};
}

// Creates a child at a position local to its parent and puts it on the ignored layer, so a part
// made this way can't be hit by the wheel rays.
ks::GameObject& Part(ks::World& world, const char* name, ks::Transform& parent, ks::Vector3 localPosition) {
    ks::GameObject& part = world.CreateObject(name, &parent);
    part.SetLayer(ks::Layers::IgnoreRaycast);
    part.transform().SetLocalPosition(localPosition);
    return part;
}

// The collider's object sits at wheelObjectHeight, and the wheel centre is offset from it by
// wheelCenterHeight. The visible wheel starts half the suspension travel below that centre: with
// 0.2 m of travel it hangs 0.1 m lower.
ks::WheelCollider& Wheel(ks::World& world, const char* name, const char* visibleName, ks::Transform& root,
                         float z, const BikeTuning& t, const WheelTuning& w) {
    ks::GameObject& object = Part(world, name, root, {0.0f, t.wheelObjectHeight, z});
    ks::WheelCollider& wheel = object.AddComponent<ks::WheelCollider>();
    wheel.radius = w.radius;
    wheel.suspensionDistance = w.suspensionDistance;
    wheel.center = {0.0f, t.wheelCenterHeight, 0.0f};
    wheel.suspensionSpring = ks::JointSpring{w.spring, w.damper, w.targetPosition};
    wheel.forwardFriction = Curve(w.forward);
    wheel.sidewaysFriction = Curve(w.sideways);
    wheel.mass = w.mass;
    wheel.wheelDampingRate = w.dampingRate;
    wheel.rollingResistance = w.rollingResistance;
    // The visible wheel must be the first child: the bike places it from the collider.
    Part(world, visibleName, object.transform(),
         wheel.center - ks::Vector3{0.0f, w.suspensionDistance * 0.5f, 0.0f});
    return wheel;
}

// Torque and brake power go in as the raw tuning figures, because the bike's creation hook does
// the scaling. Scaling them here as well would apply the factors twice.
void ApplyTuning(BikeComponent& bike, const BikeTuning& t) {
    bike.EngineTorque = t.engineTorque;
    bike.frontBrakePower = t.frontBrakePower;
    bike.airRes = t.airRes;
    bike.MaxEngineRPM = t.maxEngineRpm;
    bike.EngineRedline = t.engineRedline;
    bike.MinEngineRPM = t.minEngineRpm;
    bike.GearRatio = t.gearRatios;
    bike.CurrentGear = t.startGear;
    bike.normalCoM = t.normalCoM;
    bike.CoMWhenCrahsed = t.crashedCoM;
    bike.crashAngle01 = t.crash.rollFrom;
    bike.crashAngle02 = t.crash.rollTo;
    bike.crashAngle03 = t.crash.pitchFrom;
    bike.crashAngle04 = t.crash.pitchTo;
}

}  // namespace

BikeRig BuildBikeRig(ks::World& world, const BikeTuning& t, const BikeRigOptions& options) {
    BikeRig rig;
    // The name is taken as given: choosing BikeSetUp::Second does not change the default
    // "rigid_bike", so the caller has to set both.
    ks::GameObject& root = world.CreateObject(options.rootName);
    root.SetLayer(ks::Layers::IgnoreRaycast);
    root.transform().SetPositionAndRotation(options.position, options.rotation);
    ks::Transform& r = root.transform();
    rig.root = &root;

    // Body colliders: the frame and rider block, and a lower one the finish lines look for.
    ks::GameObject& frame = Part(world, "frame_collider", r, {0.0f, t.wheelObjectHeight + 0.55f, 0.0f});
    frame.SetTag("Player");
    frame.AddComponent<ks::BoxCollider>().SetSize({0.35f, 0.5f, t.wheelbase * 0.9f});
    ks::GameObject& meta = Part(world, "meta_collider", r, {0.0f, t.wheelObjectHeight + 0.3f, 0.0f});
    meta.SetTag("Moto_Meta");
    meta.AddComponent<ks::BoxCollider>().SetSize({0.3f, 0.2f, t.wheelbase * 0.6f});

    ks::GameObject& com = Part(world, "CoM", r, {0.0f, t.normalCoM, 0.0f});
    // The wheels stand at equal distances before and behind the root: a wheelbase of 1.4 m puts
    // them at z = 0.7 and -0.7.
    const float half = t.wheelbase * 0.5f;
    ks::WheelCollider& front = Wheel(world, "coll_front_wheel", "front_wheel", r, half, t, t.front);
    ks::WheelCollider& rear = Wheel(world, "coll_rear_wheel", "rear_wheel", r, -half, t, t.rear);
    // Added after Wheel has made the visible wheel, so the leg becomes the second child and
    // GetChild(0) below still finds the wheel.
    ks::GameObject& forkLeg = Part(world, "fork_lower", front.transform(), {0.0f, 0.0f, 0.0f});
    ks::GameObject& swingArm = Part(world, "swing_arm", r, {0.0f, t.wheelObjectHeight + 0.05f, -0.15f});
    ks::GameObject& handlebar = Part(world, "handlebar", r, {0.0f, t.wheelObjectHeight + 0.8f, half - 0.2f});
    ks::GameObject& camera = Part(world, "rear_view_camera", r, {0.0f, t.wheelObjectHeight + 1.2f, 0.5f});
    // The camera and both brake lights start hidden, ready to be switched on when needed.
    camera.SetActive(false);
    rig.brakeLight = &Part(world, "brake_light", r, {0.0f, t.wheelObjectHeight + 0.6f, -half});
    rig.brakeLight2 = &Part(world, "brake_light2", r, {0.0f, t.wheelObjectHeight + 0.55f, -half - 0.05f});
    rig.brakeLight->SetActive(false);
    rig.brakeLight2->SetActive(false);

    ks::Rigidbody& body = root.AddComponent<ks::Rigidbody>();
    body.SetMass(t.mass);
    // The two branches yield different types, so one is cast to the shared base to give the
    // conditional a common type.
    BikeComponent& bike = options.setUp == BikeSetUp::First
                              ? static_cast<BikeComponent&>(root.AddComponent<MyBike>())
                              : root.AddComponent<MyBike1>();
    ApplyTuning(bike, t);
    bike.coll_frontWheel = &front;
    bike.coll_rearWheel = &rear;
    // Relies on the child order set up in Wheel; a child inserted ahead of the visible wheel would
    // be moved as the wheel instead.
    bike.meshFrontWheel = &front.transform().GetChild(0).gameObject();
    bike.meshRearWheel = &rear.transform().GetChild(0).gameObject();
    bike.CoM = &com.transform();
    bike.rearPendulumn = &swingArm.transform();
    bike.steeringWheel = &handlebar.transform();
    bike.suspensionFront_down = &forkLeg.transform();
    bike.Camara = &camera;

    rig.bike = &bike;
    rig.body = &body;
    rig.frontWheel = &front;
    rig.rearWheel = &rear;
    return rig;
}

}  // namespace kickstand
