// Skid marks: when and where they are laid and which way they face.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "marked_bike.h"
#include "support/expect_math.h"

namespace kickstand::test {
namespace {

// Checks the skid-mark layer at three depths: a held bike whose grip, brake and speed are set by
// hand, a bike in the air, and a real ride that ends in a rear-brake slide. The layer keeps the
// position of the last mark and turns the next one towards it, so the direction tests depend on
// that shared position as much as on the wheels. This helper gives the direction a mark faces,
// which those tests compare with the line back to the mark before.
ks::Vector3 Forward(const ks::GameObject& mark) {
    return mark.transform().rotation() * ks::Vector3::forward();
}

TEST(SkidMarks, ASlideLaysOneMarkPerTickButTheVeryFirstMarkOfLifeMakesNoCopy) {
    MarkedBike t;
    t.SettleAndHold();
    ASSERT_TRUE(t.ride().rear().isGrounded());
    ASSERT_TRUE(t.Laid().empty());
    t.SetSpeed(30.0f);
    t.SetRearGrip(0.4f);
    // Ten sliding ticks give nine copies: the first tick has no earlier mark to face and only
    // records its position. After the pause that position is still known, so the second slide
    // gives all ten, 9 + 10 = 19.
    t.Ticks(10);
    EXPECT_EQ(t.Laid().size(), 9u) << "the first slide since creation";
    t.SetRearGrip(1.0f);
    t.Ticks(5);
    EXPECT_EQ(t.Laid().size(), 9u) << "grip back: no marks";
    t.SetRearGrip(0.4f);
    t.Ticks(10);
    EXPECT_EQ(t.Laid().size(), 19u) << "every later slide: one a tick";
    EXPECT_EQ(t.Problems(), "");
}

struct ThresholdCase {
    const char* why;
    float rearGrip;
    float belowFullBrake;  // front brake torque = frontBrakePower - this
    float speed;
    int rearMarks, frontMarks;
};

TEST(SkidMarks, ThresholdsAreTheSkidSounds) {
    // The rows sit on both sides of each limit: grip must be below 0.5, speed above 1 km/h, and
    // front brake torque no more than 10 below full power. Grip and speed at the limit lay
    // nothing, while torque at its limit does lay a mark.
    const ThresholdCase cases[] = {
        {"rear slide at 30 km/h", 0.4f, 100.0f, 30.0f, 1, 0},
        {"rear grip of exactly 0.5 holds", 0.5f, 100.0f, 30.0f, 0, 0},
        {"exactly 1 km/h lays nothing", 0.4f, 0.0f, 1.0f, 0, 0},
        {"1.1 km/h is enough", 0.4f, 100.0f, 1.1f, 1, 0},
        {"front brake exactly 10 below full at 5 km/h", 1.0f, 10.0f, 5.0f, 0, 1},
        {"front brake 10.5 below full", 1.0f, 10.5f, 5.0f, 0, 0},
        {"both wheels in one tick", 0.4f, 0.0f, 30.0f, 1, 1},
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new bike for each row, so that marks and the last position do not carry over into the
        // next count.
        MarkedBike t;
        t.SettleAndHold();
        // Without an earlier position the single tick below would only record one, and a row
        // expecting one rear mark would count none.
        t.layer().lastSkidMarkPos = {0.0f, 0.02f, -20.0f};  // as if a mark had been laid before
        t.SetRearGrip(c.rearGrip);
        t.SetFrontBrake(t.bike().frontBrakePower - c.belowFullBrake);
        t.SetSpeed(c.speed);
        t.Ticks(1);
        int rear = 0, front = 0;
        for (ks::GameObject* mark : t.Laid()) {
            // Width is what tells the wheels apart here: rear marks are 1.0 wide and front marks
            // 0.6. Another width is reported as a failure, not left out of the count.
            const float width = mark->transform().localScale().x;
            if (width == 1.0f)
                ++rear;
            else if (std::abs(width - 0.6f) < 1e-6f)
                ++front;
            else
                ADD_FAILURE() << "a mark " << width << " wide";
        }
        EXPECT_EQ(rear, c.rearMarks);
        EXPECT_EQ(front, c.frontMarks);
    }
}

TEST(SkidMarks, MarksLieOnTheContactPointsAndFaceTheMarkBefore) {
    MarkedBike t;
    t.SettleAndHold();
    // Off to one side as well as behind, so the expected direction is not simply straight along z.
    const ks::Vector3 before{0.5f, 0.02f, -20.0f};
    t.layer().lastSkidMarkPos = before;
    t.SetRearGrip(0.4f);
    t.SetFrontBrake(t.bike().frontBrakePower);
    t.SetSpeed(30.0f);
    // The contacts can be read before the tick because the held bike is kinematic and does not
    // move during it.
    ks::WheelHit rearHit, frontHit;
    ASSERT_TRUE(t.ride().rear().GetGroundHit(rearHit));
    ASSERT_TRUE(t.ride().front().GetGroundHit(frontHit));
    t.Ticks(1);
    const auto laid = t.Laid();
    ASSERT_EQ(laid.size(), 2u);
    // Within one tick the rear wheel lays first, so the rear mark faces the preset position and
    // the front mark faces the rear one.
    const ks::GameObject& rear = *laid[0];
    const ks::GameObject& front = *laid[1];
    ks::test::ExpectVectorNear(rear.transform().position(), rearHit.point + ks::Vector3{0, 0.02f, 0}, 1e-4f);
    ks::test::ExpectVectorNear(front.transform().position(), frontHit.point + ks::Vector3{0, 0.02f, 0},
                               1e-4f);
    ks::test::ExpectVectorNear(Forward(rear), (before - rear.transform().position()).normalized(), 1e-4f);
    // The front mark faces the rear mark laid just before it.
    ks::test::ExpectVectorNear(
        Forward(front), (rear.transform().position() - front.transform().position()).normalized(), 1e-4f);
    // The front mark is the last of the tick, so the next mark would face it.
    ks::test::ExpectVectorNear(t.layer().lastSkidMarkPos, front.transform().position(), 1e-6f);
}

TEST(SkidMarks, AWheelInTheAirLaysNothingAndKeepsTheLastMark) {
    // Starting 40 up, the bike falls for only ten ticks, 0.2 s, and stays clear of the ground.
    // Grip, brake and speed all meet the limits, which leaves the missing contact as the reason
    // for no marks.
    MarkedBike t({0.0f, 40.0f, -11.0f});
    t.bike().SetEnabled(false);
    const ks::Vector3 before{1.0f, 2.0f, 3.0f};
    t.layer().lastSkidMarkPos = before;
    t.SetRearGrip(0.4f);
    t.SetFrontBrake(t.bike().frontBrakePower);
    t.SetSpeed(30.0f);
    t.Ticks(10);
    ASSERT_FALSE(t.ride().rear().isGrounded());
    EXPECT_TRUE(t.Laid().empty());
    // Zero tolerance, as the stored position must not be touched at all.
    ks::test::ExpectVectorNear(t.layer().lastSkidMarkPos, before, 0.0f);
}

TEST(SkidMarks, ARealRearBrakeSlideLeavesATrailOnTheGroundBehindTheBike) {
    MarkedBike t;
    RiddenBike& r = t.ride();
    r.hub->ESPMode = true;
    r.hub->Vertical = 0.9f;
    ASSERT_GT(r.RideUntil([&] { return r.speedKmh() > 35.0f; }, 10.0f), 0.0f) << r.speedKmh();
    EXPECT_TRUE(t.Laid().empty()) << "riding straight on full grip leaves nothing";
    r.hub->Vertical = 0.0f;
    r.hub->rearBrakeOn = true;
    r.Ride(1.0f);
    const auto laid = t.Laid();
    // One second is 50 ticks; asking for only ten marks leaves time for the brake to bring the
    // grip down.
    ASSERT_GE(laid.size(), 10u) << "the held rear brake takes the grip below half";
    for (std::size_t i = 0; i < laid.size(); ++i) {
        SCOPED_TRACE(i);
        const ks::Vector3 at = laid[i]->transform().position();
        EXPECT_NEAR(at.y, 0.02f, 0.02f) << "on the ground";
        EXPECT_LT(at.z, r.root().position().z) << "behind the bike";
        // The first copy is skipped because the position it faces was recorded without leaving an
        // object to compare with.
        if (i > 0) {
            const ks::Vector3 previous = laid[i - 1]->transform().position();
            // The bike starts at z = -11 and rides towards positive z, so the trail must lie
            // beyond its start.
            EXPECT_GT(previous.z, -11.0f);
            // A dot product above 0.999 allows about 2.5 degrees between the two directions.
            EXPECT_GT(ks::Vector3::Dot(Forward(*laid[i]), (previous - at).normalized()), 0.999f)
                << "each mark points back along the trail";
        }
    }
}

TEST(SkidMarks, WithoutADecalTheLayerSaysSoAndStillTracksTheTrail) {
    BikeScene scene;
    scene.extra = [](ks::World& w) { w.Find("rigid_bike")->AddComponent<MySkidMarks>(); };
    RiddenBike r(scene);
    r.Settle();
    r.bike().SetEnabled(false);
    MyBike::published.bikeSpeed = 30.0f;
    r.rear().sidewaysFriction.stiffness = 0.4f;
    // The first tick would leave no copy even with a decal, so it takes the later ticks to show
    // that the missing template is what prevents one.
    r.Ticks(3);
    EXPECT_TRUE(Marks(r.tw.world()).empty());
    // The position has moved away from zero, so tracking goes on although nothing could be laid.
    EXPECT_GT(r.rig.root->GetComponent<MySkidMarks>()->lastSkidMarkPos.sqrMagnitude(), 0.0f);
    EXPECT_NE(r.tw.Problems().find("skidMarkDecal has no template"), std::string::npos) << r.tw.Problems();
}

}  // namespace
}  // namespace kickstand::test
