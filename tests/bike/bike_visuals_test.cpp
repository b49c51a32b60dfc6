// The visible parts follow the wheel colliders on every tick.

#include <gtest/gtest.h>

#include "bike_fixture.h"
#include "engine/core/mathf.h"

namespace kickstand::test {
namespace {

// The arm's expected pitch is the rear wheel's local height times 100, less 8 degrees, so a height
// of 0.03 gives 3 - 8 = -5. DeltaAngle compares across the 0/360 wrap, where -5 and 355 are the
// same angle.
TEST(BikeVisuals, SwingArmAndForkFollowTheWheelsTravel) {
    RiddenBike b;
    b.Settle();
    const BikeComponent& bike = b.bike();
    const float rearTravel = bike.meshRearWheel->transform().localPosition().y;
    const float swingPitch = bike.rearPendulumn->localEulerAngles().x;
    EXPECT_NEAR(ks::Mathf::DeltaAngle(swingPitch, rearTravel * 100.0f - 8.0f), 0.0f, 0.05f);
    // The fork leg sits 0.15 below the front wheel, and the wheel trails back by (leg + 0.4) / 5.
    const float leg = bike.suspensionFront_down->localPosition().y;
    EXPECT_NEAR(leg, bike.meshFrontWheel->transform().localPosition().y - 0.15f, 1e-4f);
    EXPECT_NEAR(bike.meshFrontWheel->transform().localPosition().z, -(leg + 0.4f) / 5.0f, 1e-3f);
}

TEST(BikeVisuals, WheelsSitOnTheGroundOrHangAFullTravelBelow) {
    RiddenBike b;
    b.Settle();
    const float radius = b.rear().radius;
    EXPECT_NEAR(b.bike().meshRearWheel->transform().position().y, radius, 0.02f) << "on the ground";
    // Lifted by 5, the wheel can no longer reach the ground. The visible wheel must then hang from
    // the collider's centre, a full suspensionDistance down along the wheel object's own up axis.
    b.root().SetPosition(b.root().position() + ks::Vector3{0.0f, 5.0f, 0.0f});
    b.Ticks(1);
    const ks::Transform& wheelObject = b.rear().transform();
    const ks::Vector3 hanging =
        wheelObject.TransformPoint(b.rear().center) - wheelObject.up() * b.rear().suspensionDistance;
    EXPECT_NEAR((b.bike().meshRearWheel->transform().position() - hanging).magnitude(), 0.0f, 0.05f);
}

TEST(BikeVisuals, BoostStiffensTheRearSpringAndItRelaxesAfterwards) {
    RiddenBike b;
    b.Settle();
    const float normal = static_cast<float>(b.bike().NormalRearSuspSpring());
    b.root().SetLocalRotation(ks::Quaternion::Euler(-10.0f, 0.0f, 0.0f));  // nose up 10 degrees
    b.hub->Vertical = 1.0f;
    b.Ticks(1);
    // The rate grows by 500 per degree of nose-up pitch, so 10 degrees add 5000. The tolerance of
    // 300 leaves room for about 0.6 degrees of pitch change during the tick.
    EXPECT_NEAR(b.rear().suspensionSpring.spring, normal + 5000.0f, 300.0f);
    b.hub->Vertical = 0.0f;
    // Relaxing takes 500 per tick until the rate is no longer above normal, so it may end up to
    // one step below. About 11 steps undo the boost, and 15 ticks leave a margin.
    b.Ticks(15);
    EXPECT_LE(b.rear().suspensionSpring.spring, normal);
    EXPECT_GT(b.rear().suspensionSpring.spring, normal - 500.0f);
}

}  // namespace
}  // namespace kickstand::test
