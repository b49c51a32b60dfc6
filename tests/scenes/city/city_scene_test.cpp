// The City as a player gets it: everything the game looks up is there and wired, every loop and
// crossing is whole, every sound picker has something to play, and the restart pad is clear.

#include <gtest/gtest.h>

#include <string>

#include "bike/control_hub.h"
#include "city_ride.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "scenes/city/camera_swap.h"
#include "scenes/city/car_crash.h"
#include "world/car_engine.h"
#include "world/default_audio.h"
#include "world/fly_camera.h"
#include "world/lights_control.h"
#include "world/time_transition.h"
#include "world/traffic_light_control.h"

namespace kickstand {
namespace {

// Walks the built scene from its named objects down to the references inside the cars, crossings
// and lamps. A reference left unset in the scene's set-up would otherwise show only when the game
// came to use it. Asserts guard whatever the next lines go through, and expects cover the rest, so
// one run can report several gaps.
TEST(CityScene, HoldsTheBikeSetUpTheTrafficTheLightsAndTheDayNightCycle) {
    test::CityRide city;
    ks::World& world = city.tw.world();
    for (const char* name : {"gameScenario", "rigid_bike", "Main Camera", "Traffic", "DayNight", "Sun"})
        EXPECT_TRUE(city.tw.Find(name)) << name;
    ASSERT_TRUE(city.bike);
    EXPECT_EQ(city.root().position().x, 0.0f);
    EXPECT_NEAR(city.root().forward().z, 1.0f, 1e-3f) << "the bike faces +z";
    EXPECT_TRUE(city.bikeObject->GetComponent<CarCrash>());
    ks::Handle<ks::Camera> main = ks::Camera::main();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->GetComponent<FlyCamera>());
    EXPECT_TRUE(main->GetComponent<CameraSwap>());

    const CityTrafficRule& rule = *city.traffic;
    EXPECT_EQ(rule.cars.size(), 40u);
    EXPECT_GE(rule.loops.size(), 6u);
    EXPECT_LE(rule.loops.size(), 8u);
    // Each car is checked for its path, wheels, renderer and both textures, and the trace names
    // the car that fails.
    for (const CityTrafficRule::Car& car : rule.cars) {
        SCOPED_TRACE(car.engine->name());
        ASSERT_TRUE(car.engine->path);
        EXPECT_GE(car.engine->nodes.size(), 2u) << "a loop of at least two waypoints";
        // Ties the car's loop index to the path it really drives: an index pointing at a loop of
        // another length fails here.
        EXPECT_EQ(car.engine->nodes.size(), rule.loops[static_cast<std::size_t>(car.loop)].waypoints.size());
        EXPECT_TRUE(car.engine->wheelFL && car.engine->wheelFR && car.engine->wheelRL && car.engine->wheelRR);
        EXPECT_TRUE(car.engine->carRenderer && car.engine->textureNormal && car.engine->textureBraking);
    }
    // No car drives within 5 m of where the bike starts and restarts.
    for (const CityLoop& loop : rule.loops)
        EXPECT_GT(CityTrafficRule::DistanceToLoop(loop, {0.0f, 0.0f, -11.0f}), 5.0f);

    const auto crossings = world.FindObjectsOfType<TrafficLightControl>();
    EXPECT_GE(crossings.size(), 4u);
    for (const TrafficLightControl* c : crossings) {
        // The split between the two axes is left open; only the sum of four counts.
        EXPECT_EQ(c->xAxis.size() + c->zAxis.size(), 4u) << "four heads";
        for (const auto* heads : {&c->xAxis, &c->zAxis})
            for (const lightBox& head : *heads)
                EXPECT_TRUE(head.redLight && head.yellowLight && head.greenLight);
    }
    const ks::Handle<TimeTransition> cycle = world.FindObjectOfType<TimeTransition>();
    ASSERT_TRUE(cycle);
    EXPECT_TRUE(cycle->BuildingsMaterial && cycle->EmissionTexture && cycle->sky && cycle->mainLight);
    EXPECT_FALSE(cycle->LightControledObjects.empty());
    // The list holds objects, not components, so each lamp must also carry the lightsControl that
    // is looked up on it.
    for (const auto& lamp : cycle->LightControledObjects) {
        const ks::Handle<lightsControl> group = lamp->GetComponent<lightsControl>();
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->volumetricLight && group->lightSource && group->lensFlare && group->halo);
    }
}

// Goes through the props first, then the knock sounds. The lists to be picked from are checked for
// being empty before their entries are, because a loop over an empty list would pass without
// checking anything.
TEST(CityScene, EveryPropAndSoundPickerHasSomethingToPlay) {
    test::CityRide city;
    ks::World& world = city.tw.world();
    const auto props = world.FindObjectsOfType<CollisionDestroy>();
    EXPECT_EQ(props.size(), 60u);
    for (const CollisionDestroy* prop : props) {
        SCOPED_TRACE(prop->name());
        EXPECT_FALSE(prop->streetComponent.empty());
        ASSERT_FALSE(prop->defaultAudioToPlay.empty());
        for (const auto& source : prop->defaultAudioToPlay) {
            ASSERT_TRUE(source);
            EXPECT_TRUE(source->clip);
            EXPECT_EQ(source->spatialBlend, 1.0f) << "placed in the street";
        }
        // A prop may have no effects at all, but each one it has needs both its effect and its
        // sound.
        for (const uniqueEffects& e : prop->effects) EXPECT_TRUE(e.playEffect.valid() && e.playSound);
    }
    for (const defaultAudio* knock : world.FindObjectsOfType<defaultAudio>()) {
        ASSERT_FALSE(knock->audioEffects.empty());
        for (const auto& source : knock->audioEffects) EXPECT_TRUE(source && source->clip);
    }
}

// Tests the restart pad in two ways: rays cast down on it show what lies there, then the bike is
// left alone on it to show that it stays put.
TEST(CityScene, TheRestartPadIsClearAndTheBikeStandsOnTheGround) {
    test::CityRide city;
    // Nothing but ground within a few metres of the pad: a restart never drops the bike on something.
    for (float dx : {-3.0f, 0.0f, 3.0f})
        for (float dz : {-3.0f, 0.0f, 3.0f}) {
            ks::RaycastHit hit;
            // Nine rays, 3 m apart, go down from y = 5 around (0, -11). Each reports the first
            // thing below it, so an object standing on the pad is hit before the ground and named
            // in the failure.
            ASSERT_TRUE(ks::Physics::Raycast({dx, 5.0f, -11.0f + dz}, ks::Vector3::down(), hit, 10.0f));
            EXPECT_TRUE(hit.collider->CompareTag("Terrain")) << hit.collider->name();
        }
    // Three seconds with no key held: the bike has to settle without falling over or rolling more
    // than 0.3 m along z.
    city.Ride(3.0f);
    EXPECT_FALSE(city.bike->crashed);
    EXPECT_NEAR(city.root().position().z, -11.0f, 0.3f) << "stands where it started";
    EXPECT_EQ(city.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
