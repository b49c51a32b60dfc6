// The TestTrack as a player gets it: everything the game looks up is there and wired, the bike
// stands ready at the start, the cones fall when hit, and a quiet minute logs nothing wrong.

#include <gtest/gtest.h>

#include "bike/control_hub.h"
#include "bike/keyboard_controls.h"
#include "engine/core/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/test_track/track_layout.h"
#include "support/expect_math.h"
#include "track_ride.h"

namespace kickstand {
namespace {

using test::TrackRide;

TEST(TestTrackScene, HoldsTheHubTheBikeTheControlsTheCameraAndTheDials) {
    TrackRide ride;
    ks::Handle<ks::GameObject> scenario = ride.tw.Find("gameScenario");
    ASSERT_TRUE(scenario);
    ks::Handle<controlHub> hub = scenario->GetComponent<controlHub>();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(hub->ESPActivo && hub->ESPINActivo);
    EXPECT_NE(hub->ESPActivo->activeSelf(), hub->ESPINActivo->activeSelf());
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<keyboardControls>());
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<camSwitcher>());
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<MySpeedometer>());
    ASSERT_TRUE(ride.tw.Find("coll_front_wheel"));
    EXPECT_EQ(ride.bike().Hub(), hub) << "the bike reads the scene's hub";
    EXPECT_EQ(ride.tw.world().activeScene().name(), "TestTrack");
}

TEST(TestTrackScene, TheBikeStandsOnItsWheelsAtTheStartFacingTheStraight) {
    TrackRide ride;
    ride.Ride(2.0f);
    const ks::Vector3 p = ride.root().position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, -11.0f, 0.1f);
    // On its suspension: both visible wheels touch the road.
    for (const ks::Handle<ks::GameObject>& wheel : {ride.bike().meshFrontWheel, ride.bike().meshRearWheel})
        EXPECT_NEAR(wheel->transform().position().y, ride.bike().coll_frontWheel->radius, 0.05f)
            << wheel->name();
    EXPECT_NEAR(ks::Mathf::DeltaAngle(ride.root().eulerAngles().y, 0.0f), 0.0f, 1.0f);
    EXPECT_FALSE(ride.bike().crashed);
    EXPECT_FALSE(ride.bike().IsFrontWheelInAir());
}

TEST(TestTrackScene, AQuietMinuteAtTheStartLogsNoProblem) {
    TrackRide ride;
    ride.Ride(60.0f);
    EXPECT_EQ(ride.tw.Problems(), "");
}

TEST(TestTrackScene, TheBikeKnocksOverTheFirstConeItRidesInto) {
    TrackRide ride;
    const TrackLayout& layout = TestTrackLayout();
    ks::Handle<ks::GameObject> cone = ride.tw.Find("Cone1");
    ASSERT_TRUE(cone);
    ASSERT_TRUE(cone->GetComponent<ks::Rigidbody>());
    const ks::Vector3 before = cone->transform().position();
    // Line the bike up behind the cone on the pad and ride straight at it.
    ride.root().SetPosition({layout.firstCone.x, 1.0f, layout.firstCone.z - 12.0f});
    ride.Ride(1.0f);
    ride.Hold("Up");
    ride.Ride(4.0f);
    const ks::Vector3 after = cone->transform().position();
    const float tilt = ks::Vector3::Angle(cone->transform().up(), ks::Vector3::up());
    EXPECT_TRUE(ks::Vector3::Distance(before, after) > 0.5f || tilt > 30.0f)
        << "moved " << ks::Vector3::Distance(before, after) << " m, tilted " << tilt << " degrees";
}

}  // namespace
}  // namespace kickstand
