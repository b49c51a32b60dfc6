/*
 * Checks what a physics ray reports: the nearest solid collider on the chosen layers, its
 * distance, point and normal, and the body that collider belongs to. Each test builds a small
 * world inside Build, steps it, and then casts rays whose expected distances follow from the
 * positions and sizes given. Hit data goes into a RaycastHit passed by the caller and reused by
 * later casts in the same test, so its fields are read only after a cast has returned true.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sphere_collider.h"
#include "physics_scene.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::CreateGround;

TEST(Raycast, HitsTheNearestSolidColliderAndSkipsTriggersAndIgnoreRaycast) {
    test::TestWorld tw;
    tw.Build([&](World& w) {
        CreateGround(w);
        GameObject& trigger = w.CreateObject("Zone");
        // The zone spans y = 2.5 to 3.5 and the hidden box is centred at y = 2, so the downward
        // ray meets both before the ground.
        trigger.transform().SetPosition({0.0f, 3.0f, 0.0f});
        auto& zone = trigger.AddComponent<BoxCollider>();
        zone.SetSize({4, 1, 4});
        zone.SetIsTrigger(true);
        GameObject& hidden = w.CreateObject("Hidden");
        hidden.SetLayer(Layers::IgnoreRaycast);
        hidden.transform().SetPosition({0.0f, 2.0f, 0.0f});
        hidden.AddComponent<BoxCollider>();
        GameObject& ball = w.CreateObject("Ball");
        ball.transform().SetPosition({5.0f, 1.0f, 0.0f});
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    });
    tw.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down(), hit, 100.0f));
    EXPECT_EQ(hit.collider->name(), "Ground") << "through the trigger and the Ignore Raycast box";
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    test::ExpectVectorNear(hit.point, {0.0f, 0.0f, 0.0f}, 1e-3f);
    test::ExpectVectorNear(hit.normal, Vector3::up(), 1e-3f);
    EXPECT_EQ(hit.transform->gameObject().name(), "Ground");

    // The ball's surface is at x = 5 - 0.5 = 4.5. The direction has length 2, so a distance
    // counted in multiples of it would read 2.25 instead.
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, hit, 10.0f))
        << "direction need not be unit";
    EXPECT_EQ(hit.collider->name(), "Ball");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    test::ExpectVectorNear(hit.normal, Vector3::left(), 1e-3f);

    // Four metres end half a metre short of the ball's surface.
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, 0.0f}, Vector3::right(), 4.0f))
        << "beyond the maximum distance";
    // The ray ends at y = 1.5, well above the ground, so the ground cannot be what it hits.
    EXPECT_TRUE(Physics::Raycast({0.0f, 2.5f, 0.0f}, Vector3::down(), 1.0f, Physics::AllLayers))
        << "asked for every layer, the hidden box is hit";
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, 0.0f}, Vector3::zero(), hit, 10.0f)) << "no direction, no hit";
}

TEST(Raycast, ABodyHitReportsTheBodyAndItsTransform) {
    test::TestWorld tw;
    Handle<Rigidbody> body;
    tw.Build([&](World& w) {
        body = &test::CreateBox(w, "Car", {0.0f, 5.0f, 0.0f});
        body->SetUseGravity(false);
        GameObject& bumper = w.CreateObject("Bumper", &body->transform());
        bumper.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        bumper.AddComponent<BoxCollider>().SetSize({1.0f, 0.5f, 0.5f});
    });
    tw.Step();
    RaycastHit hit;
    // The bumper's near face is at z = 1 + 0.25 = 1.25, so a ray from z = 10 travels 8.75.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 10.0f}, Vector3::back(), hit));
    EXPECT_EQ(hit.collider->name(), "Bumper");
    EXPECT_EQ(hit.rigidbody.get(), body.get());
    // The transform is that of the object holding the body, while the collider still names the
    // child that was struck.
    EXPECT_EQ(&hit.transform->gameObject(), &body->gameObject());
    EXPECT_NEAR(hit.distance, 8.75f, 1e-3f);
}

TEST(Raycast, PassesThroughTheBodyItIsToldToSkipAndHitsWhatLiesBeyond) {
    // A car's sensors start inside its own bumper: it must see the car ahead, not itself.
    test::TestWorld tw;
    Handle<Rigidbody> own, ahead;
    tw.Build([&](World& w) {
        own = &test::CreateBox(w, "Own", {0.0f, 5.0f, 0.0f}, {2, 1, 4});
        own->SetUseGravity(false);
        ahead = &test::CreateBox(w, "Ahead", {0.0f, 5.0f, 6.0f}, {2, 1, 4});
        ahead->SetUseGravity(false);
        ahead->gameObject().SetLayer(Layers::IgnoreRaycast);
    });
    tw.Step();
    RaycastHit hit;
    // The ray starts one metre behind its own box, which spans z = -2 to 2. The box ahead begins
    // at z = 6 - 2 = 4, which is 7 m from z = -3.
    const Vector3 from{0.0f, 5.0f, -3.0f};
    ASSERT_TRUE(Physics::Raycast(from, Vector3::forward(), hit, 20.0f, Physics::AllLayers));
    EXPECT_EQ(hit.rigidbody.get(), own.get()) << "without the skip the ray meets its own body";
    ASSERT_TRUE(Physics::Raycast(from, Vector3::forward(), hit, 20.0f, Physics::AllLayers, own.get()));
    EXPECT_EQ(hit.rigidbody.get(), ahead.get()) << "skipping it, the body ahead, on any layer";
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    // With its own body skipped and the one ahead masked out, nothing is left on the line.
    EXPECT_FALSE(Physics::Raycast(from, Vector3::forward(), hit, 20.0f, Physics::DefaultRaycastLayers, own.get()))
        << "the default mask still leaves Ignore Raycast out";
}

TEST(Raycast, HitsALongBoxExactlyFarFromItsCentre) {
    // A long ground box holds a vehicle hundreds of metres from its centre: the hit must not drift
    // there, nor may its normal tilt, or a wheel standing on it bounces.
    struct Case {
        const char* why;
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 normal;
    };
    // The box covers x = -200 to 200, y = -1 to 0 and z = -100 to 1900. The slanted ray drops 0.5
    // to reach the top, so it travels 0.5 times the length of its direction, sqrt(0.09 + 1 + 0.04)
    // = 1.0630146. The sideways ray starts 5 m outside the face at x = 200.
    const Case cases[] = {
        {"straight down near the centre", {0.0f, 0.58f, 10.0f}, Vector3::down(), 0.58f, Vector3::up()},
        {"straight down 900 m from the centre", {0.0f, 0.58f, -11.0f}, Vector3::down(), 0.58f, Vector3::up()},
        {"slanted, near the far end",
         {150.0f, 0.5f, 1850.0f},
         {0.3f, -1.0f, 0.2f},
         0.5f * 1.0630146f,
         Vector3::up()},
        {"sideways into the long side", {205.0f, -0.5f, 1500.0f}, Vector3::left(), 5.0f, Vector3::right()},
    };
    test::TestWorld tw;
    tw.Build([&](World& w) {
        GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 900.0f});
        ground.AddComponent<BoxCollider>().SetSize({400.0f, 1.0f, 2000.0f});
    });
    tw.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 10.0f));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        test::ExpectVectorNear(hit.normal, c.normal, 1e-5f);
    }
    // The start is at half the box's height, and leaving through the bottom face at y = -1 does
    // not count as a hit either.
    EXPECT_FALSE(Physics::Raycast({0.0f, -0.5f, 10.0f}, Vector3::down(), 10.0f))
        << "a ray starting inside the box does not hit it";
}

}  // namespace
}  // namespace ks
