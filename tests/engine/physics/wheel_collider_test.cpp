/*
 * Drives vehicles on wheel colliders over several grounds and compares the outcome with mechanics
 * worked out by hand: spring balance, traction, braking distance, coasting, steering and spin
 * decay. Ride sets up the world, the ground, the vehicle and a probe; a test then usually lets the
 * vehicle settle, changes torques, friction or velocity, and measures. Loads and samples needed on
 * every physics tick go through the probe's onFixedUpdate. A tick lasts 0.02 s, so 50 steps make
 * one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/terrain_collider.h"
#include "physics_scene.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::CreateGround;
using test::CreateVehicle;
using test::VehicleSetup;
using test::WheelOf;

// NaN and infinity both count as not finite, so one bad component rejects the whole vector.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Roll and pitch of a body (degrees from level, signed).
float Roll(const Rigidbody& b) {
    // DeltaAngle gives the shortest signed turn from zero, so 359 degrees reads as -1. Without it
    // a tiny lean to one side would look like almost a full turn.
    return Mathf::DeltaAngle(0.0f, b.rotation().eulerAngles().z);
}
float Pitch(const Rigidbody& b) {
    return Mathf::DeltaAngle(0.0f, b.rotation().eulerAngles().x);
}

// A world with one vehicle on a ground, ready to step. The handles refer to objects in tw, so they
// are of use only as long as the Ride lives; callbacks given to the probe may capture the Ride by
// reference for the same reason.
struct Ride {
    test::TestWorld tw;
    Handle<Rigidbody> body;
    Handle<test::FixedUpdateProbe> probe;

    // An empty function selects the plain ground; otherwise the callback must create whatever the
    // vehicle is to stand on. It runs inside the same Build call, before the vehicle is created.
    explicit Ride(const VehicleSetup& setup, const std::function<void(World&)>& ground = {}) {
        tw.Build([&](World& w) {
            if (ground) {
                ground(w);
            } else {
                CreateGround(w);
            }
            body = &CreateVehicle(w, setup);
            probe = &w.CreateObject("Probe").AddComponent<test::FixedUpdateProbe>();
        });
    }
    // On the two-wheeler, 0 is the front wheel and 1 the rear. A setup with a half track has four
    // wheels.
    WheelCollider& wheel(int i) { return WheelOf(*body, i); }
};

TEST(WheelCollider, TwoWheelerWithLowCentreOfMassStandsAndSettlesAtTheSpringEquilibrium) {
    // Rest compression = target x travel; load beyond the preload compresses by load / spring rate.
    struct Case {
        const char* why;
        float mass, spring, damper, target, extraLoad;
    };
    const Case cases[] = {
        {"a light bike on a stiff spring", 150.0f, 30000.0f, 2500.0f, 0.5f, 0.0f},
        {"a heavy bike on a soft spring, heavily damped", 400.0f, 15000.0f, 9000.0f, 0.3f, 0.0f},
        {"a light sprung mass on a stiff, strongly damped spring", 60.0f, 60000.0f, 8000.0f, 0.5f, 0.0f},
        {"an extra 600 N pressed on top", 200.0f, 20000.0f, 2000.0f, 0.4f, 600.0f},
        {"target fully extended: the extra load alone compresses", 200.0f, 20000.0f, 2000.0f, 0.0f, 800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        VehicleSetup s;
        s.mass = c.mass;
        s.spring = {c.spring, c.damper, c.target};
        s.suspensionDistance = 0.2f;
        Ride ride(s);
        // The force is added again on every tick, which makes it a constant load. The callback
        // captures c and ride by reference, and both outlive the stepping in this pass of the
        // loop.
        ride.probe->onFixedUpdate = [&] { ride.body->AddForce({0.0f, -c.extraLoad, 0.0f}); };
        float maxRoll = 0.0f;
        for (int i = 0; i < 200; ++i) {
            ride.tw.Step();
            // The largest roll over all 200 steps is kept, so a wobble that recovers before the
            // end is still caught.
            maxRoll = Mathf::Max(maxRoll, Mathf::Abs(Roll(*ride.body)));
        }
        // Each of the two wheels takes half of the extra load. With 600 N on 20000 N/m and target
        // 0.4 this gives 0.4 * 0.2 + 300 / 20000 = 0.095 m. The vehicle's own weight does not
        // appear, because the preload carries it at the target position.
        const float expected = c.target * s.suspensionDistance + c.extraLoad * 0.5f / c.spring;
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(ride.wheel(i).compression(), expected, Mathf::Max(0.001f, 0.03f * expected))
                << "wheel " << i;
            // The sprung mass is a share of the body's mass alone; the extra force must not count
            // towards it.
            EXPECT_NEAR(ride.wheel(i).sprungMass(), c.mass * 0.5f, 0.01f * c.mass);
        }
        EXPECT_LT(maxRoll, 1.0f) << "it stands upright";
        EXPECT_LT(Mathf::Abs(Pitch(*ride.body)), 0.2f);
        EXPECT_LT(ride.body->velocity().magnitude(), 0.01f);
        EXPECT_EQ(ride.tw.Problems(), "");
    }
}

TEST(WheelCollider, StandsStillFarFromTheCentreOfALongGroundBox) {
    // Inexact ray hits on a long box made the loads jump between nothing and twice the weight.
    Ride ride(VehicleSetup{}, [](World& w) {
        GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 900.0f});
        ground.AddComponent<BoxCollider>().SetSize({400.0f, 1.0f, 2000.0f});
    });
    // The landing is left out of the measurement, as its load peaks would hide the jumps looked
    // for here.
    ride.tw.Simulate(1.0f);
    // The start values lie outside the expected range, so the first sample replaces them.
    float lowest = 1e9f, highest = 0.0f, fastest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        ride.tw.Step();
        for (int w = 0; w < 2; ++w) {
            WheelHit hit;
            ASSERT_TRUE(ride.wheel(w).GetGroundHit(hit));
            lowest = Mathf::Min(lowest, hit.force);
            highest = Mathf::Max(highest, hit.force);
        }
        fastest = Mathf::Max(fastest, ride.body->velocity().magnitude());
    }
    // Half of the 200 kg rests on each wheel: 981 N. The load must stay within one per cent of
    // that on every one of the 150 steps, not just on average.
    const float half = 100.0f * 9.81f;
    EXPECT_GT(lowest, 0.99f * half);
    EXPECT_LT(highest, 1.01f * half);
    EXPECT_LT(fastest, 1e-3f);
}

TEST(WheelCollider, SprungMassesFollowTheCentreOfMass) {
    Ride ride(VehicleSetup{});
    ride.tw.Simulate(1.0f);
    // Moved 0.35 m forward on a 1.4 m wheelbase: the front carries three quarters.
    ride.body->SetCenterOfMass({0.0f, -0.6f, 0.35f});
    ride.tw.Step();
    // The axles are 0.7 m either side of the middle, so the front share is (0.7 + 0.35) / 1.4 =
    // 0.75 of 200 kg. One step is enough for the wheels to take up the new split.
    EXPECT_NEAR(ride.wheel(0).sprungMass(), 150.0f, 0.5f);
    EXPECT_NEAR(ride.wheel(1).sprungMass(), 50.0f, 0.5f);
    ride.tw.Simulate(2.0f);
    // Both springs return to the same compression although one now carries three times the load of
    // the other.
    EXPECT_NEAR(ride.wheel(0).compression(), 0.1f, 0.002f) << "the preload follows the shift";
    EXPECT_NEAR(ride.wheel(1).compression(), 0.1f, 0.002f);
}

TEST(WheelCollider, MotorTorqueDrivesForwardWithPositiveRpmAndRollingWheelsMatchTheSpeed) {
    Ride ride(VehicleSetup{});
    ride.tw.Simulate(1.0f);
    // Starting from zero, this turns negative only if a negative slip was really reported.
    float minForwardSlip = 0.0f;
    ride.probe->onFixedUpdate = [&] {
        ride.wheel(1).motorTorque = 100.0f;
        WheelHit hit;
        if (ride.wheel(1).GetGroundHit(hit)) minForwardSlip = Mathf::Min(minForwardSlip, hit.forwardSlip);
    };
    ride.tw.Simulate(3.0f);
    const float v = ride.body->velocity().z;
    // The drive force is 100 / 0.3 = 333 N, or 1.67 m/s² for 200 kg. Three seconds would give
    // about 5 m/s, so the limit leaves room for losses and for the wheels' own inertia.
    EXPECT_GT(v, 3.0f) << "100 N m on a 0.3 m wheel of a 200 kg bike: about 1.6 m/s²";
    EXPECT_GT(ride.wheel(1).rpm(), 0.0f);
    // Rolling without slip means v / r in rad/s, turned into revolutions per minute: 4.8 m/s gives
    // 16 rad/s, or about 153 rpm.
    const float rollingRpm = v / 0.3f * 60.0f / (2.0f * Mathf::PI);
    EXPECT_NEAR(ride.wheel(0).rpm(), rollingRpm, 0.02f * rollingRpm) << "the free front wheel rolls";
    EXPECT_LT(minForwardSlip, 0.0f) << "a driven wheel slips backwards";
    EXPECT_LT(Mathf::Abs(ride.body->position().x), 0.05f) << "it keeps straight";
}

TEST(WheelCollider, ForwardStiffnessZeroSpinsTheWheelWithoutMovingTheBody) {
    Ride ride(VehicleSetup{});
    ride.tw.Simulate(1.0f);
    ride.wheel(1).forwardFriction.stiffness = 0.0f;
    ride.wheel(1).motorTorque = 100.0f;
    ride.tw.Simulate(2.0f);
    // With no tyre force to oppose it, 100 N m on 0.9 kg m² gives about 111 rad/s² before damping,
    // so 1000 rpm, or 105 rad/s, is passed after roughly one second.
    EXPECT_GT(ride.wheel(1).rpm(), 1000.0f);
    EXPECT_LT(ride.body->velocity().magnitude(), 0.01f);
}

TEST(WheelCollider, BrakeStopsARollingBodyWithoutEverReversingTheWheel) {
    Ride ride(VehicleSetup{});
    ride.tw.Simulate(1.0f);
    ride.body->SetVelocity({0.0f, 0.0f, 8.0f});
    ride.tw.Simulate(0.5f);  // wheels spin up to the road
    // Rolling at 8 m/s is 26.7 rad/s, or 255 rpm. Asserting that the wheels turn forward makes the
    // check for reversal below meaningful.
    ASSERT_GT(ride.wheel(0).rpm(), 200.0f);
    const float startZ = ride.body->position().z;
    // Speed and position are taken after the spin-up, which costs the body some speed, so the
    // braking distance is worked out from what is left.
    const float startV = ride.body->velocity().z;
    float minOmega = 1.0f;
    float maxForwardSlip = 0.0f;
    ride.probe->onFixedUpdate = [&] {
        for (int i = 0; i < 2; ++i) {
            // At 981 N of load and a 0.3 m radius, a tyre with a friction of one could resist with
            // only about 294 N m, so this torque locks the wheels.
            ride.wheel(i).brakeTorque = 2000.0f;
            minOmega = Mathf::Min(minOmega, ride.wheel(i).angularVelocity());
            WheelHit hit;
            if (ride.wheel(i).GetGroundHit(hit)) maxForwardSlip = Mathf::Max(maxForwardSlip, hit.forwardSlip);
        }
    };
    ride.tw.Simulate(5.0f);
    EXPECT_LT(ride.body->velocity().magnitude(), 1e-3f) << "stopped";
    EXPECT_GE(minOmega, -1e-4f) << "the brake never turns the wheel backwards";
    EXPECT_GT(maxForwardSlip, 0.0f) << "a braked wheel slips forwards";
    // Locked wheels slide on the curve's asymptote (0.5 of the load): d = v² / (2 µ g).
    const float distance = ride.body->position().z - startZ;
    // From 8 m/s this would be 64 / 9.81 = 6.5 m. The tolerance is wide because the tyre passes
    // the peak of its curve before it slides on the asymptote.
    const float expected = startV * startV / (2.0f * 0.5f * 9.81f);
    EXPECT_NEAR(distance, expected, 0.25f * expected);
    // And it stays put.
    const Vector3 stopped = ride.body->position();
    // The callback is still set, so the brakes stay on during this time.
    ride.tw.Simulate(5.0f);
    EXPECT_LT(Vector3::Distance(ride.body->position(), stopped), 1e-3f);
}

TEST(WheelCollider, TheForwardSlipIsTheOneTheTyreEndsTheTickWith) {
    // At 20 km/h without spin damping: the rear wheel driven against a headwind that holds the speed,
    // rolling free, or spinning without forward grip.
    struct Case {
        const char* why;
        float torque, headwind, stiffness;
        float lowest, highest;  // of the rear wheel's reported slip over the last second
    };
    // In the first case 30 N m at 0.3 m gives 100 N, exactly the headwind, so the speed holds. In
    // the last one -1e9 means that there is no lower limit.
    const Case cases[] = {
        {"gripping, driven gently: a small negative slip", 30.0f, 100.0f, 1.0f, -0.05f, -0.001f},
        {"gripping, rolling free: next to none", 0.0f, 0.0f, 1.0f, -0.01f, 0.01f},
        {"no forward grip: the wheel spins away", 100.0f, 0.0f, 0.0f, -1e9f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ride ride(VehicleSetup{});
        // Spin damping would need a slip of its own to overcome and would blur the small values
        // compared here.
        for (int i = 0; i < 2; ++i) ride.wheel(i).wheelDampingRate = 0.0f;
        ride.tw.Simulate(1.0f);
        ride.body->SetVelocity({0.0f, 0.0f, 20.0f / 3.6f});
        ride.tw.Simulate(0.5f);  // wheels spin up to the road
        const float rolling = ride.body->velocity().z;
        ride.wheel(1).forwardFriction.stiffness = c.stiffness;
        float lowest = 1e9f, highest = -1e9f, force = 0.0f;
        int ticks = 0;
        ride.probe->onFixedUpdate = [&] {
            ride.wheel(1).motorTorque = c.torque;
            ride.body->AddForce({0.0f, 0.0f, -c.headwind});
            WheelHit hit;
            // Of the 100 ticks in two seconds the first 50 are skipped, so the change of torque
            // and stiffness has died away before sampling begins.
            if (++ticks > 50 && ride.wheel(1).GetGroundHit(hit)) {
                lowest = Mathf::Min(lowest, hit.forwardSlip);
                highest = Mathf::Max(highest, hit.forwardSlip);
                force = hit.force;
            }
        };
        ride.tw.Simulate(2.0f);
        EXPECT_GE(lowest, c.lowest);
        EXPECT_LE(highest, c.highest);
        // Without stiffness the tyre passes no forward force, so neither the balance with the
        // headwind nor the curve check applies.
        if (c.stiffness > 0.0f) {
            EXPECT_NEAR(ride.body->velocity().z, rolling, 0.05f) << "steady speed";
            // The slip is the one the curve needs for the force the tyre passes: torque / radius.
            const float drive = c.torque / ride.wheel(1).radius;
            // The curve value times the load is the tyre force, 100 N in the driven case. The
            // extra 1 N keeps the tolerance above zero for the free wheel, where the drive is
            // zero.
            EXPECT_NEAR(Mathf::Abs(ride.wheel(1).forwardFriction.Evaluate(highest)) * force, drive,
                        0.05f * drive + 1.0f);
        }
    }
}

TEST(WheelCollider, RollingResistanceBringsACoastingBodyToRestAndHoldsIt) {
    struct Case {
        const char* why;
        float rollingResistance;
        bool stops;
    };
    const Case cases[] = {{"resistance 0.02 of the load: about 0.2 m/s²", 0.02f, true},
                          {"none, and no spin damping: it rolls on", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ride ride(VehicleSetup{});
        for (int i = 0; i < 2; ++i) {
            ride.wheel(i).rollingResistance = c.rollingResistance;
            // Rolling resistance must be the only thing slowing the vehicle, or the stopping time
            // could not be worked out from it.
            ride.wheel(i).wheelDampingRate = 0.0f;
        }
        ride.tw.Simulate(1.0f);
        ride.body->SetVelocity({0.0f, 0.0f, 4.0f});
        const float startZ = ride.body->position().z;
        // A negative value means not stopped yet; it also keeps the loop going, for at most 2000
        // ticks or 40 s.
        float stoppedAfter = -1.0f;
        for (int tick = 1; tick <= 40 * 50 && stoppedAfter < 0.0f; ++tick) {
            ride.tw.Step();
            if (ride.body->velocity().magnitude() < 1e-3f) stoppedAfter = tick * 0.02f;
        }
        if (!c.stops) {
            // Running out the full 40 s without a stop is the expected result here, with most of
            // the 4 m/s left.
            EXPECT_LT(stoppedAfter, 0.0f);
            EXPECT_GT(ride.body->velocity().z, 3.0f);
            continue;
        }
        // v / (µ g) and v² / (2 µ g), with the wheels' spin inertia slowing a little less.
        const float deceleration = c.rollingResistance * 9.81f;
        EXPECT_NEAR(stoppedAfter, 4.0f / deceleration, 0.1f * 4.0f / deceleration);
        EXPECT_NEAR(ride.body->position().z - startZ, 8.0f / deceleration, 0.1f * 8.0f / deceleration);
        const Vector3 rest = ride.body->position();
        ride.tw.Simulate(3.0f);
        EXPECT_LT(Vector3::Distance(ride.body->position(), rest), 1e-3f) << "it stays at rest";
        EXPECT_LT(ride.body->velocity().magnitude(), 1e-3f);
    }
}

TEST(WheelCollider, SidewaysStiffnessDecidesWhetherTheBodySlides) {
    struct Case {
        const char* why;
        float stiffness;
        bool slides;
    };
    const Case cases[] = {{"no sideways grip: it keeps sliding", 0.0f, true},
                          {"full sideways grip: it is held", 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        VehicleSetup s;
        s.halfTrack = 0.6f;  // a car: sliding sideways must not roll it over
        s.centerOfMass = {0.0f, -0.3f, 0.0f};
        s.mass = 800.0f;
        s.spring = {35000.0f, 4500.0f, 0.5f};
        Ride ride(s);
        ride.tw.Simulate(1.0f);
        // All four wheels are changed, since a single one with grip left would slow the slide.
        for (int i = 0; i < 4; ++i) ride.wheel(i).sidewaysFriction.stiffness = c.stiffness;
        ride.body->SetVelocity({3.0f, 0.0f, 0.0f});
        ride.tw.Simulate(1.0f);
        const float lateral = ride.body->velocity().x;
        if (c.slides) {
            // At most 0.1 of the 3 m/s may be lost in a second, while the gripping car must have
            // lost nearly all of it.
            EXPECT_GT(lateral, 2.9f);
        } else {
            EXPECT_LT(Mathf::Abs(lateral), 0.05f);
        }
    }
}

TEST(WheelCollider, PositiveSteerAngleTurnsFromPlusZTowardsPlusX) {
    Ride ride(VehicleSetup{});
    ride.tw.Simulate(1.0f);
    ride.body->SetVelocity({0.0f, 0.0f, 5.0f});
    ride.probe->onFixedUpdate = [&] {
        ride.wheel(0).steerAngle = 15.0f;
        ride.wheel(1).motorTorque = 30.0f;
    };
    ride.tw.Simulate(1.5f);
    EXPECT_GT(ride.body->position().x, 0.3f);
    EXPECT_GT(ride.body->transform().forward().x, 0.2f) << "the heading turned right";
    Vector3 position;
    Quaternion rotation;
    ride.wheel(0).GetWorldPose(position, rotation);
    // The axle is used because rolling turns the wheel about it and leaves it unchanged. Going
    // into the body's space removes the heading, so only steering is left: at 15 degrees the axle
    // is (0.966, 0, -0.259).
    const Vector3 axle = ride.body->transform().InverseTransformDirection(rotation * Vector3::right());
    EXPECT_NEAR(axle.z, -Mathf::Sin(15.0f * Mathf::Deg2Rad), 1e-3f)
        << "the drawn front wheel is steered right";
}

TEST(WheelCollider, BrakedOnASlopeItHoldsAndAtRestItNeitherCreepsNorJitters) {
    struct Case {
        const char* why;
        float slopeDeg;
        float brake;
    };
    const Case cases[] = {{"braked on a 10° slope", 10.0f, 1500.0f},
                          {"at rest on the flat, no brake", 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        VehicleSetup s;
        Ride ride(s, [&](World& w) {
            GameObject& ground = CreateGround(w);
            // Tilted about x: the road rises along +z.
            ground.transform().SetRotation(Quaternion::Euler(-c.slopeDeg, 0.0f, 0.0f));
        });
        // The vehicle gets the same tilt as the road, so that its wheels meet the surface together
        // instead of one after the other.
        ride.body->transform().SetRotation(Quaternion::Euler(-c.slopeDeg, 0.0f, 0.0f));
        // On the slope, gravity pulls with 200 * 9.81 * sin(10°) = 341 N, about 51 N m for each of
        // two wheels, so the brakes have plenty in reserve.
        ride.wheel(0).brakeTorque = ride.wheel(1).brakeTorque = c.brake;
        ride.tw.Simulate(1.5f);
        const Vector3 settled = ride.body->position();
        float maxSpeed = 0.0f;
        // Speed is sampled on every tick, because a jitter about a fixed point would leave both
        // the final position and the final speed looking right.
        ride.probe->onFixedUpdate = [&] {
            maxSpeed = Mathf::Max(maxSpeed, ride.body->velocity().magnitude());
        };
        ride.tw.Simulate(5.0f);
        EXPECT_LT(Vector3::Distance(ride.body->position(), settled), 0.01f) << "creep over 5 s";
        EXPECT_LT(ride.body->velocity().magnitude(), 1e-3f);
        EXPECT_LT(maxSpeed, 0.02f) << "no jitter";
        EXPECT_TRUE(Finite(ride.body->position()));
    }
}

TEST(WheelCollider, InTheAirTheWheelHangsAtFullTravelAndOnlyDampingSlowsItsSpin) {
    VehicleSetup s;
    Ride ride(s);
    // Without gravity the body hovers, so any velocity at the end would have to come from the
    // wheels.
    ride.body->SetUseGravity(false);
    ride.body->transform().SetPosition({0.0f, 5.0f, 0.0f});
    ride.tw.Step();
    WheelCollider& w = ride.wheel(0);
    WheelHit hit;
    EXPECT_FALSE(w.isGrounded());
    EXPECT_FALSE(w.GetGroundHit(hit));
    Vector3 position;
    Quaternion rotation;
    w.GetWorldPose(position, rotation);
    // With nothing underneath, the wheel centre hangs the whole suspension distance below its
    // mount.
    EXPECT_NEAR(position.y, w.transform().position().y - s.suspensionDistance, 1e-4f);
    w.motorTorque = 50.0f;
    // Over 0.2 s, 50 N m on 0.9 kg m² gives about 11 rad/s, comfortably above the limit asserted
    // below.
    ride.tw.Step(10);
    w.motorTorque = 0.0f;
    const float spinning = w.angularVelocity();
    ASSERT_GT(spinning, 1.0f);
    ride.tw.Step(50);
    // ω /= 1 + h rate / I each sub-step, at I = ½ m r² = 0.9 kg m².
    const float inertia = 0.5f * w.mass * w.radius * w.radius;
    // A tick of 0.02 s has three sub-steps, so 50 ticks make 150 divisions. With a damping rate of
    // 0.25 the wheel keeps about 0.76 of its spin after this second.
    const float expected =
        spinning * std::pow(1.0f / (1.0f + 0.02f / 3.0f * w.wheelDampingRate / inertia), 150.0f);
    EXPECT_NEAR(w.angularVelocity(), expected, 0.02f * expected);
    EXPECT_LT(ride.body->velocity().magnitude(), 1e-4f) << "a wheel in the air pushes nothing";
}

/// A height field with bumps across the road every few metres.
GameObject& CreateBumpyTerrain(World& w) {
    GameObject& terrain = w.CreateObject("Terrain");
    terrain.transform().SetPosition({-20.0f, 0.0f, -10.0f});
    TerrainHeights field;
    // There is one more sample than cells in each direction: 41 by 201 samples, 1 m apart, cover x
    // = -20 to 20 and z = -10 to 190 from the position above.
    field.samplesX = 41;
    field.samplesZ = 201;
    field.cellSizeX = field.cellSizeZ = 1.0f;
    // Heights are stored row by row with x running fastest, so sample (x, z) is at index z * 41 +
    // x. Swapping the loops would scramble the field, as its sides differ in length.
    for (int z = 0; z < field.samplesZ; ++z)
        for (int x = 0; x < field.samplesX; ++x)
            field.heights.push_back(0.06f * std::sin(z * 1.3f) + 0.03f * std::sin(x * 0.7f));
    terrain.AddComponent<TerrainCollider>().SetHeightField(std::move(field));
    return terrain;
}

TEST(WheelCollider, TenSecondsAtFullTorqueOverBumpsKeepEveryValueFinite) {
    VehicleSetup s;
    s.startHeight = 0.6f;
    Ride ride(s, [](World& w) { CreateBumpyTerrain(w); });
    bool finite = true;
    float maxCompression = 0.0f;
    ride.probe->onFixedUpdate = [&] {
        ride.wheel(1).motorTorque = 400.0f;
        const Rigidbody& b = *ride.body;
        // The flag is combined with its old value, so a single bad number at any tick remains
        // visible at the end.
        finite = finite && Finite(b.position()) && Finite(b.velocity()) && Finite(b.angularVelocity());
        for (int i = 0; i < 2; ++i) {
            const WheelCollider& w = ride.wheel(i);
            WheelHit hit;
            const bool grounded = w.GetGroundHit(hit);
            finite = finite && std::isfinite(w.rpm()) && std::isfinite(w.compression());
            // Hit data is looked at only when the wheel touches the ground; over the bumps it may
            // be in the air for a while.
            if (grounded)
                finite = finite && std::isfinite(hit.force) && std::isfinite(hit.forwardSlip) &&
                         std::isfinite(hit.sidewaysSlip) && Finite(hit.point) && Finite(hit.normal);
            maxCompression = Mathf::Max(maxCompression, w.compression());
        }
    };
    ride.tw.Simulate(10.0f);
    EXPECT_TRUE(finite);
    // Even the hardest landing may not press the wheel beyond its travel, apart from rounding.
    EXPECT_LE(maxCompression, s.suspensionDistance + 1e-5f);
    EXPECT_GT(ride.body->position().z, 20.0f) << "it got somewhere";
    EXPECT_EQ(ride.tw.Problems(), "");
}

TEST(WheelCollider, StaysStableAt300KilometresPerHour) {
    VehicleSetup s;
    Ride ride(s, [](World& w) { CreateGround(w, 0.0f, 800.0f); });
    ride.tw.Simulate(1.0f);
    // Moving back 300 m leaves room for the run: 83.3 m/s for 3 s covers about 250 m. Adding to
    // the current position keeps the settled height.
    ride.body->transform().SetPosition(ride.body->position() + Vector3{0.0f, 0.0f, -300.0f});
    ride.body->SetVelocity({0.0f, 0.0f, 300.0f / 3.6f});
    float maxTilt = 0.0f;
    ride.probe->onFixedUpdate = [&] {
        maxTilt =
            Mathf::Max(maxTilt, Mathf::Max(Mathf::Abs(Roll(*ride.body)), Mathf::Abs(Pitch(*ride.body))));
    };
    ride.tw.Simulate(3.0f);
    EXPECT_TRUE(Finite(ride.body->position()));
    // Rolling drag at the contacts, above this low centre of mass, lifts the nose a little.
    EXPECT_LT(maxTilt, 5.0f);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(ride.wheel(i).compression(), 0.1f, 0.03f);
    // At 83.3 m/s the wheel should turn at 278 rad/s, about 2650 rpm. The wheels were at rest when
    // the speed was set, so they have to spin up during the run as well.
    const float rollingRpm = ride.body->velocity().z / 0.3f * 60.0f / (2.0f * Mathf::PI);
    // The spin damping (0.25 N m s at 280 rad/s) takes a few per cent of forward slip to overcome.
    EXPECT_NEAR(ride.wheel(0).rpm(), rollingRpm, 0.07f * rollingRpm);
}

TEST(WheelCollider, NonFiniteSettingsAreLoggedAndTheWheelDoesNothing) {
    Ride ride(VehicleSetup{});
    ride.tw.Simulate(1.0f);
    // The torque stays invalid for the 50 ticks that follow, so the check has to hold on each of
    // them and not only on the first.
    ride.wheel(1).motorTorque = std::nanf("");
    ride.tw.Simulate(1.0f);
    EXPECT_TRUE(Finite(ride.body->position()));
    // The message must name the wheel concerned, so that a bad setting can be traced to its
    // object.
    EXPECT_NE(ride.tw.Problems().find("Wheel1"), std::string::npos) << ride.tw.Problems();
}

}  // namespace
}  // namespace ks
