// Traffic cars: the bearing to the waypoint, the five sensors and what they ignore, the motor cut at
// top speed, the waypoint order and wrap, brake lamps, and a path without waypoints.

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "support/test_world.h"
#include "traffic_car.h"

namespace kickstand {
namespace {

using ks::Vector3;

// Puts a traffic car in a test world, then either calls single CarEngine steps by hand or
// simulates seconds of physics, and reads the steer target, wheel torques and waypoint index.
// Build creates the car, lets the caller add objects in the same callback, steps once and leaves
// the latest car in the fixture. Tests that need ground, another name or nested waypoints fill the
// world through tw.Build themselves. The hand-called tests use a kinematic car, so its position
// stays put while they place things around it.
class CarEngineTest : public ::testing::Test {
protected:
    // The extra callback runs after the car exists but before the first step, so obstacles are
    // already in place when the car first updates.
    CarEngine& Build(const test::TrafficCarSetup& setup, const std::function<void(ks::World&)>& more = {}) {
        tw.Build([&](ks::World& w) {
            car = &test::CreateTrafficCar(w, setup);
            if (more) more(w);
        });
        tw.Step();
        return *car;
    }
    /// A static box obstacle at this world position.
    static ks::GameObject& Obstacle(ks::World& w, Vector3 at, Vector3 size, float yaw = 0.0f,
                                    const char* tag = "Untagged") {
        ks::GameObject& o = w.CreateObject("Obstacle");
        o.transform().SetPositionAndRotation(at, ks::Quaternion::Euler(0.0f, yaw, 0.0f));
        o.AddComponent<ks::BoxCollider>().SetSize(size);
        o.SetTag(tag);
        return o;
    }

    ks::test::TestWorld tw;
    CarEngine* car = nullptr;
};

// The target is 45 degrees times the sine of the bearing, which is x divided by the distance in
// the car's frame. For (-10, 0, 10) that is -10 / 14.14 = -0.707, so about -31.8 degrees. Ahead
// and behind both have sine 0, so a waypoint directly behind asks for no turn.
TEST_F(CarEngineTest, SteersByTheSineOfTheBearingToTheWaypoint) {
    struct Case {
        Vector3 waypoint;  // in the car's frame
        float heading;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.0f, 0.0f, "straight ahead"},
        {{10, 0, 0}, 0.0f, 45.0f, "90 degrees right: the full angle"},
        {{-10, 0, 10}, 0.0f, -45.0f * 0.70710678f, "45 degrees left"},
        {{0, 0, -10}, 0.0f, 0.0f, "straight behind"},
        {{10, 0, 0}, 180.0f, 45.0f, "right of a car heading -z"},
        {{0, 0, 0}, 0.0f, 0.0f, "at the car's origin: no bearing, no division by zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::TrafficCarSetup s;
        s.kinematic = true;
        s.heading = c.heading;
        const ks::Quaternion turn = ks::Quaternion::Euler(0.0f, c.heading, 0.0f);
        // The rotation carries the car-frame offset into the world: at heading 180 the offset (10,
        // 0, 0) lands on the world's -x side, yet the car must still steer right.
        s.waypoints = {s.position + turn * c.waypoint};
        CarEngine& engine = Build(s);
        // Build has already run one step, so the flag is set outright and the row does not depend
        // on what that step left in it.
        engine.avoiding = false;
        engine.ApplySteer();
        EXPECT_NEAR(engine.targetSteerAnlge, c.expected, 1e-3f);
    }
}

// A straight ray steers the full 45 degrees away from its side and an angled ray half of that,
// 22.5. With both straight rays blocked the two sides oppose each other, so the sign comes from
// the normal of the face that was hit.
TEST_F(CarEngineTest, SensorsSteerAwayFromWhatTheySee) {
    // Sensor origins in the car's frame: right (0.2, 0.2, 0.5), left (-0.2, 0.2, 0.5); rays 3 m long.
    const float s30 = 0.5f, c30 = 0.8660254f;
    struct Case {
        Vector3 at;  // in the car's frame
        Vector3 size;
        float yaw;
        float heading;
        bool avoiding;
        float expected;
        const char* why;
    };
    // The angled rows put the post 2 m along a ray turned 30 degrees: from (0.2, 0.5) that is x =
    // 0.2 + 1.0 and z = 0.5 + 1.732. A wall at yaw -30 shows the car a normal of about (0.5, 0,
    // -0.87), hence +45. In the last row the near face is at 3.6 - 0.1 = 3.5, right at the ray's
    // end (0.5 + 3), and must not count as seen.
    const Case cases[] = {
        {{0.2f, 0.2f, 2.0f}, {0.2f, 1, 0.2f}, 0, 0, true, -45.0f, "right straight sensor only"},
        {{0.2f + 2 * s30, 0.2f, 0.5f + 2 * c30}, {0.2f, 1, 0.2f}, 0, 0, true, -22.5f, "right angled only"},
        {{-0.2f, 0.2f, 2.0f}, {0.2f, 1, 0.2f}, 0, 0, true, 45.0f, "left straight only"},
        {{-0.2f - 2 * s30, 0.2f, 0.5f + 2 * c30}, {0.2f, 1, 0.2f}, 0, 0, true, 22.5f, "left angled only"},
        // A wall across both straight rays turned so its face looks to the car's right (normal x > 0).
        {{0.0f, 0.2f, 2.0f}, {3, 1, 0.2f}, -30, 0, true, 45.0f, "both straight, heading +z: by the normal"},
        {{0.0f, 0.2f, 2.0f},
         {3, 1, 0.2f},
         -30,
         180,
         true,
         45.0f,
         "the same, heading -z: the normal in the car's frame, not the world's"},
        {{0.0f, 0.2f, 2.0f}, {3, 1, 0.2f}, 30, 90, true, -45.0f, "face to the car's left, heading +x"},
        {{0.2f, 0.2f, 3.6f}, {0.2f, 1, 0.2f}, 0, 0, false, 0.0f, "beyond the sensor length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::TrafficCarSetup s;
        s.kinematic = true;
        s.heading = c.heading;
        const ks::Quaternion turn = ks::Quaternion::Euler(0.0f, c.heading, 0.0f);
        // The obstacle's yaw is added to the car's heading, so a row describes the same relative
        // scene whichever way the car points. At heading 180 the wall's world normal has the
        // opposite x sign, which exposes code that reads it in world space.
        CarEngine& engine =
            Build(s, [&](ks::World& w) { Obstacle(w, s.position + turn * c.at, c.size, c.heading + c.yaw); });
        engine.Sensors();
        EXPECT_EQ(engine.avoiding, c.avoiding);
        EXPECT_NEAR(engine.targetSteerAnlge, c.expected, 1e-3f);
    }
}

// The post stands where the "right angled only" row of the sensor table has it, and there it alone
// caused a steer of -22.5. Missing it here can therefore only come from the Terrain hit on the
// straight ray.
TEST_F(CarEngineTest, GroundTaggedTerrainIsNoObstacleAndHidesTheAngledSensorBehindIt) {
    test::TrafficCarSetup s;
    s.kinematic = true;
    CarEngine& engine = Build(s, [&](ks::World& w) {
        // A kerb of road under the right straight ray, and a post only the right angled ray would meet.
        Obstacle(w, s.position + Vector3{0.2f, 0.2f, 1.5f}, {0.2f, 1, 0.2f}, 0, "Terrain");
        Obstacle(w, s.position + Vector3{1.2f, 0.2f, 0.5f + 1.732f}, {0.2f, 1, 0.2f});
    });
    // An arbitrary non-zero marker: a sensor pass that resets the target to 0 when nothing blocks
    // the car would be caught.
    engine.targetSteerAnlge = 7.0f;
    engine.Sensors();
    EXPECT_FALSE(engine.avoiding) << "the angled ray is not cast behind a Terrain hit";
    EXPECT_FLOAT_EQ(engine.targetSteerAnlge, 7.0f) << "the target keeps its last value";
}

// The body box reaches from z = -2 to 2 and the sensors start at z = 0.5, inside it, so a ray that
// counted its own body would report an obstacle in every scene. The rider's near face is at z =
// 2.35, beyond the bumper but within the 3 m range, and it is narrow enough to miss the left ray.
TEST_F(CarEngineTest, SeesTheRiderOnIgnoreRaycastButNotItsOwnBody) {
    test::TrafficCarSetup s;
    s.kinematic = true;
    CarEngine& engine = Build(s, [&](ks::World& w) {
        ks::GameObject& rider = Obstacle(w, s.position + Vector3{0.2f, 0.2f, 2.5f}, {0.3f, 1, 0.3f});
        rider.SetLayer(ks::Layers::IgnoreRaycast);
    });
    engine.Sensors();
    EXPECT_TRUE(engine.avoiding) << "the bike and rider sit on Ignore Raycast and must be seen";
    EXPECT_NEAR(engine.targetSteerAnlge, -45.0f, 1e-3f)
        << "the sensors start inside the bumper, not hit by it";
}

TEST_F(CarEngineTest, MotorIsCutAtExactlyTopSpeedAndWhileBraking) {
    test::TrafficCarSetup s;
    s.kinematic = true;
    CarEngine& engine = Build(s);
    engine.Drive();  // the wheels spin in the air: some speed, fixed until the next physics step
    // Copying the measured speed makes the two values exactly equal, which tells a strict
    // comparison from one that allows equality. It works because no physics step runs between the
    // two Drive calls.
    engine.maxSpeed = engine.currentSpeed;
    engine.Drive();
    EXPECT_EQ(engine.wheelFL->motorTorque, 0.0f) << "at exactly maxSpeed";
    // A margin of 0.01 is enough to bring the motor back, so the torque is switched fully on or
    // off rather than eased out near the limit.
    engine.maxSpeed = engine.currentSpeed + 0.01f;
    engine.Drive();
    EXPECT_EQ(engine.wheelFL->motorTorque, 80.0f);
    EXPECT_EQ(engine.wheelFR->motorTorque, 80.0f);
    EXPECT_EQ(engine.wheelRL->motorTorque, 0.0f) << "the rear wheels never drive";
    engine.isBraking = true;
    engine.Drive();
    EXPECT_EQ(engine.wheelFL->motorTorque, 0.0f);
}

// The path object itself is a transform above the waypoints, so three nodes rather than four shows
// that it was left out of the list.
TEST_F(CarEngineTest, WaypointsComeDepthFirstWithoutThePathAndWrapAfterTheLast) {
    tw.Build([&](ks::World& w) {
        test::TrafficCarSetup s;
        s.kinematic = true;
        s.waypoints = {{0, 0.6f, 20}, {0, 0.6f, 40}};
        car = &test::CreateTrafficCar(w, s);
        // A nested waypoint under the first: it comes between the first and the second.
        ks::GameObject& nested = w.CreateObject("Nested", &car->path->GetChild(0));
        nested.transform().SetPosition({0, 0.6f, 30});
    });
    tw.Step();
    CarEngine& engine = *car;
    ASSERT_EQ(engine.nodes.size(), 3u);
    EXPECT_EQ(engine.nodes[0]->gameObject().name(), "Node0");
    EXPECT_EQ(engine.nodes[1]->gameObject().name(), "Nested");
    EXPECT_EQ(engine.nodes[2]->gameObject().name(), "Node1");

    engine.currectNode = 2;
    // The waypoint is moved instead of the car, straight along z, so the distance is exactly 1.
    // The arrival test is strict: 1.0 keeps the index and 0.99 advances it.
    engine.nodes[2]->SetPosition(engine.transform().position() + Vector3{0, 0, 1.0f});
    engine.CheckWaypointDistance();
    EXPECT_EQ(engine.currectNode, 2) << "1 m away is not yet there";
    engine.nodes[2]->SetPosition(engine.transform().position() + Vector3{0, 0, 0.99f});
    engine.CheckWaypointDistance();
    EXPECT_EQ(engine.currectNode, 0) << "0.99 m from the last: back to the first";
}

// Braking is called directly, so lamps and brake torque are read as that one call set them. The
// second call, with the flag off, must undo both: a rear torque left at 150 would hold the car
// after the lamps went dark.
TEST_F(CarEngineTest, BrakingLightsTheLampsOnTheCarsOwnMaterialAndBrakesTheRearWheels) {
    test::TrafficCarSetup s;
    s.kinematic = true;
    CarEngine& engine = Build(s);
    engine.isBraking = true;
    engine.Braking();
    EXPECT_EQ(engine.carRenderer->material().mainTexture(), engine.textureBraking);
    EXPECT_TRUE(engine.carRenderer->hasOwnMaterial()) << "other cars keep their look";
    EXPECT_EQ(engine.wheelRL->brakeTorque, 150.0f);
    EXPECT_EQ(engine.wheelRR->brakeTorque, 150.0f);
    EXPECT_EQ(engine.wheelFL->brakeTorque, 0.0f);
    engine.isBraking = false;
    engine.Braking();
    EXPECT_EQ(engine.carRenderer->material().mainTexture(), engine.textureNormal);
    EXPECT_EQ(engine.wheelRL->brakeTorque, 0.0f);
}

TEST_F(CarEngineTest, APathWithoutWaypointsLogsOnceNamingTheCarWhichStandsBraked) {
    test::TrafficCarSetup s;
    s.waypoints.clear();
    // Built directly because the fixture's Build takes no car name, and the error text is checked
    // for this one.
    tw.Build([&](ks::World& w) {
        ks::GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<ks::BoxCollider>().SetSize({100, 1, 100});
        car = &test::CreateTrafficCar(w, s, "Taxi");
    });
    // A whole second runs many updates, so a count of one error shows that the message is not
    // repeated each frame.
    tw.Simulate(1.0f);
    EXPECT_EQ(tw.log().Count(ks::LogLevel::Error), 1) << tw.Problems();
    EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Error, "'Taxi'"));
    EXPECT_EQ(car->wheelRL->brakeTorque, car->maxBrakeTorque);
    EXPECT_EQ(car->wheelFL->motorTorque, 0.0f);
}

TEST_F(CarEngineTest, DrivesToItsWaypointOnFlatGround) {
    test::TrafficCarSetup s;
    s.waypoints = {{8, 0.6f, 30}};
    tw.Build([&](ks::World& w) {
        ks::GameObject& ground = w.CreateObject("Ground");
        // The tag keeps the road from counting as an obstacle if a sensor ray meets it while the
        // body pitches on its suspension.
        ground.SetTag("Terrain");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<ks::BoxCollider>().SetSize({200, 1, 200});
        car = &test::CreateTrafficCar(w, s);
    });
    tw.Simulate(8.0f);
    // The limits are loose on purpose: they show that the car gathers speed and turns right
    // without fixing the exact path, which depends on tyre and suspension behaviour.
    EXPECT_GT(car->currentSpeed, 5.0f);
    EXPECT_GT(car->transform().position().x, 1.0f) << "it turned towards the waypoint on the right";
    EXPECT_EQ(tw.log().Count(ks::LogLevel::Error), 0) << tw.Problems();
}

}  // namespace
}  // namespace kickstand
