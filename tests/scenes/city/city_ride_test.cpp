// Scripted rides in the City: through a street prop at 30 km/h (it scatters, the rider rides on),
// into a standing car at 40 km/h (the rider is thrown), and the fly camera taking the keys.

#include <gtest/gtest.h>

#include <algorithm>

#include "bike/control_hub.h"
#include "city_ride.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "rider/my_biker_mecanic.h"
#include "scenes/city/camera_swap.h"
#include "world/car_engine.h"
#include "world/fly_camera.h"

namespace kickstand {
namespace {

// Counts the thrown riders by object name. An object marked for destruction can still be visited,
// so it is left out of the count.
int Ragdolls(ks::World& world) {
    int n = 0;
    world.ForEachObject(
        [&](ks::GameObject& o) { n += o.name() == "char_ragDoll(Clone)" && !o.destroyPending(); });
    return n;
}

/// Holds the throttle until the bike reaches this speed, then keeps it there by letting go and
/// taking hold again; stops when `done` holds or after `seconds`.
template <class Done>
void RideAt(test::CityRide& city, float kmh, float seconds, Done done) {
    // Each step adds 0.02 to t, so a limit of 20 seconds is about 1000 steps. `done` runs before
    // every step, and the callers use that to note the speed on the way as well as to say when to
    // stop.
    for (float t = 0.0f; t < seconds && !done(); t += 0.02f) {
        if (MyBike::bikeSpeed < kmh) {
            city.tw.Press("Up");
        } else {
            city.tw.Release("Up");
        }
        city.tw.Step();
    }
    // Without this the throttle could stay held into whatever the test does next.
    city.tw.Release("Up");
}

TEST(CityRide, ThroughAStreetPropAtThirtyTheBinScattersAndTheRiderRidesOn) {
    test::CityRide city;
    // The plaza's first prop stands straight ahead of the start.
    CollisionDestroy* ahead = nullptr;
    // Takes the nearest prop that lies ahead and within 0.5 m of the line x = 0, whatever order
    // the search returns them in.
    for (CollisionDestroy* p : city.tw.world().FindObjectsOfType<CollisionDestroy>()) {
        const ks::Vector3 at = p->transform().position();
        if (std::abs(at.x) < 0.5f && at.z > 0.0f && (!ahead || at.z < ahead->transform().position().z))
            ahead = p;
    }
    ASSERT_TRUE(ahead);
    const float propZ = ahead->transform().position().z;
    float speedAtProp = 0.0f;
    RideAt(city, 30.0f, 20.0f, [&] {
        // Overwritten each step until 1.5 m before the prop, so what remains is the last speed of
        // the approach, before the impact can change it.
        if (city.root().position().z < propZ - 1.5f) speedAtProp = MyBike::bikeSpeed;
        // Ends once the prop has broken or the bike is 2 m past it. A miss therefore ends the ride
        // too, and shows up in the StartTiempo check.
        return city.root().position().z > propZ + 2.0f || ahead->StartTiempo == 1;
    });
    EXPECT_GT(speedAtProp, 25.0f) << "rode at about 30 km/h";
    EXPECT_EQ(ahead->StartTiempo, 1) << "the prop broke";
    city.Ride(1.0f);
    for (const auto& piece : ahead->streetComponent)
        EXPECT_FALSE(piece->isKinematic()) << "its pieces scatter";
    EXPECT_FALSE(city.bike->crashed) << "a bin does not throw the rider";
    EXPECT_EQ(Ragdolls(city.tw.world()), 0);
    EXPECT_EQ(city.tw.Problems(), "");
}

TEST(CityRide, IntoAStandingCarAtFortyTheRiderIsThrown) {
    test::CityRide city;
    CityTrafficRule& rule = *city.traffic;
    // Take one car out of the traffic and hold it braked across the plaza, in the bike's way.
    CarEngine& car = *rule.cars.front().engine;
    rule.cars.erase(rule.cars.begin());
    car.isBraking = true;
    car.maxSpeed = 0.0f;
    // Turned by 90 degrees, the car stands broadside to a bike coming along +z. It is set down 0.2
    // m high and drops onto its wheels during the second that follows.
    car.transform().SetPositionAndRotation({0.0f, kCarOriginHeight + 0.2f, 14.0f},
                                           ks::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The car was taken out of moving traffic, and its old velocity would carry it out of the
    // bike's way.
    car.GetComponent<ks::Rigidbody>()->SetVelocity(ks::Vector3::zero());
    city.Ride(1.0f);
    float speedAtHit = 0.0f;
    RideAt(city, 40.0f, 20.0f, [&] {
        // The car's centre is at z = 14, so the speed is last noted 3.5 m short of it, before the
        // crash slows the bike.
        if (city.root().position().z < 10.5f) speedAtHit = MyBike::bikeSpeed;
        return city.bike->crashed;
    });
    EXPECT_GT(speedAtHit, 35.0f) << "rode at about 40 km/h";
    EXPECT_TRUE(city.bike->crashed) << "riding into a car crashes the bike";
    city.Ride(1.0f);
    EXPECT_EQ(Ragdolls(city.tw.world()), 1) << "the rider flies off as a ragdoll";
    EXPECT_EQ(city.tw.Problems(), "");
}

TEST(CityRide, CSwapsToTheFlyingCameraWhichTakesTheKeysFromTheBike) {
    test::CityRide city;
    city.Ride(2.0f);  // the bike settles on its wheels
    const ks::Handle<ks::Camera> cam = ks::Camera::main();
    CameraSwap& swap = *cam->GetComponent<CameraSwap>();
    EXPECT_FALSE(swap.flying());
    city.tw.Press("C");
    city.tw.Step();
    city.tw.Release("C");
    ASSERT_TRUE(swap.flying());
    const ks::Vector3 camFrom = cam->transform().position(), bikeFrom = city.root().position();
    city.tw.Press("Up");
    city.Ride(1.0f);
    EXPECT_GT(ks::Vector3::Distance(cam->transform().position(), camFrom), 5.0f) << "Up flies the camera";
    EXPECT_LT(ks::Vector3::Distance(city.root().position(), bikeFrom), 0.3f) << "and leaves the bike";
    const ks::Handle<ks::GameObject> scenario = city.tw.Find("gameScenario");
    // Up is still held here, so a zero shows that the key is kept from the bike, not just that the
    // bike has been slow to react.
    EXPECT_EQ(scenario->GetComponent<controlHub>()->Vertical, 0.0f);
    // Let go before swapping back, so that the later ride comes from a new press and not from a
    // key left down.
    city.tw.Release("Up");
    city.tw.Press("C");
    city.tw.Step();
    city.tw.Release("C");
    EXPECT_FALSE(swap.flying());
    city.tw.Press("Up");
    city.Ride(1.5f);
    EXPECT_GT(MyBike::bikeSpeed, 5.0f) << "back on the chase camera the keys ride again";
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

// Looks at the car twice: at 30 seconds, when it must still be held by the wall, and at 65, when
// the minute has passed and it must be back on its loop.
TEST(CityTraffic, ACarStuckForAMinuteGoesBackOnItsLoopOutOfView) {
    test::CityRide city;
    CityTrafficRule& rule = *city.traffic;
    CarEngine& car = *rule.cars.front().engine;
    const CityLoop& loop = rule.loops[static_cast<std::size_t>(rule.cars.front().loop)];
    // A wall across its lane a few metres ahead: the car runs into it and stands.
    ks::GameObject& wall = city.tw.world().CreateObject("RoadBlock");
    // The wall takes the car's own rotation, so its 12 m width lies across the lane whichever way
    // the car was heading.
    wall.transform().SetPositionAndRotation(car.transform().position() + car.transform().forward() * 6.0f,
                                            car.transform().rotation());
    wall.AddComponent<ks::BoxCollider>().SetSize({12.0f, 3.0f, 1.0f});
    const ks::Vector3 blocked = wall.transform().position();
    city.Ride(30.0f);
    EXPECT_LT(ks::Vector3::Distance(car.transform().position(), blocked), 8.0f) << "held by the wall";
    city.Ride(35.0f);
    const ks::Vector3 now = car.transform().position();
    EXPECT_GT(ks::Vector3::Distance(now, blocked), 20.0f) << "returned to its loop elsewhere";
    EXPECT_LT(CityTrafficRule::DistanceToLoop(loop, now), 1.0f) << "on its own lane";
    const ks::Transform& cam = ks::Camera::main()->transform();
    const ks::Vector3 toCar = now - cam.position();
    // Either is enough: more than 60 m from the camera, or a dot product below 0.2, which is over
    // about 78 degrees off the view direction.
    EXPECT_TRUE(toCar.magnitude() > 60.0f || ks::Vector3::Dot(toCar.normalized(), cam.forward()) < 0.2f)
        << "where the player does not see it appear";
    for (const CityTrafficRule::Car& other : rule.cars) {
        // The car is still in the rule's list, and its distance to itself would be 0.
        if (other.engine.get() == &car) continue;
        EXPECT_GT(ks::Vector3::Distance(other.engine->transform().position(), now), 3.0f)
            << "clear of others";
    }
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

TEST(CityRide, AWallThrowsTheRiderOnlyAboveAboutTwentyFiveKilometresAnHour) {
    struct Case {
        float kmh;
        const char* tag;
        bool crashes;
        const char* why;
    };
    // The first two cases differ only in speed and the last two only in tag, so each pair shows
    // one condition of the crash by itself.
    const Case cases[] = {
        {15.0f, "Untagged", false, "a slow bump"},
        {35.0f, "Untagged", true, "a wall at speed"},
        {35.0f, "Terrain", false, "ground is never a wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new City for each case, so that a crash in one does not carry over into the next.
        test::CityRide city;
        ks::GameObject& wall = city.tw.world().CreateObject("Wall");
        wall.SetTag(c.tag);
        wall.transform().SetPosition({0.0f, 1.5f, 8.0f});
        wall.AddComponent<ks::BoxCollider>().SetSize({6.0f, 3.0f, 0.5f});
        float atWall = 0.0f;
        RideAt(city, c.kmh, 12.0f, [&] {
            if (city.root().position().z < 5.5f) atWall = MyBike::bikeSpeed;
            // Low speed alone would end the ride at once, since the bike starts from rest. It must
            // also be past z = 6.8, close to the wall's near face at 7.75, so this means stopped
            // by the wall.
            return city.root().position().z > 6.8f && MyBike::bikeSpeed < 3.0f;
        });
        city.Ride(0.5f);
        EXPECT_NEAR(atWall, c.kmh, 6.0f) << "the speed at the wall";
        EXPECT_EQ(city.bike->crashed, c.crashes);
    }
}

}  // namespace
}  // namespace kickstand
