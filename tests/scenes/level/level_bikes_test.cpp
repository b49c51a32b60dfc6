/*
 * Builds the four Level bikes on flat ground and checks that choosing one puts the others to
 * sleep, and that the fourth can be driven through the first bike's hub. FourBikes sets everything
 * up in its constructor, so a test only calls Ride and steps the world before reading which
 * objects are active.
 */
#include "scenes/level/level_bikes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "missions/autopilot.h"
#include "scenes/level/level_ground_objects.h"
#include "scenes/level/level_terrain.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

struct FourBikes {
    FourBikes() {
        // The published values are static and outlive a world, so both sets are cleared before the
        // scene is built.
        MyBike::published = {};
        MyBike1::published = {};
        tw.Build([&](ks::World& world) {
            LevelTerrainData flat;
            flat.xMin = flat.zMin = -200.0f;
            flat.xMax = flat.zMax = 400.0f;
            flat.spacing = 4.0f;
            BuildLevelGroundCollider(world, LevelGround(flat));
            // The autopilot writes the first hub, as the controls do; it is built before the mirror.
            pilot = &world.CreateObject("Autopilot").AddComponent<MissionAutopilot>();
            bikes = BuildLevelBikes(world, {0.0f, 0.65f, 0.0f}, false);
            pilot->hub = bikes.hub;
        });
        tw.Step();
    }
    int Active(std::string_view name) {
        int n = 0;
        tw.world().ForEachObject(
            [&](ks::GameObject& o) { n += o.name() == name && o.activeInHierarchy() ? 1 : 0; });
        return n;
    }
    ks::test::TestWorld tw;
    LevelBikes bikes;
    ks::Handle<MissionAutopilot> pilot;
};

TEST(LevelBikes, EachPairRidesAlone) {
    FourBikes scene;
    // The list returns to 0 at the end, so waking the first bike after bike 3 is covered too.
    for (int k : {0, 1, 2, 3, 0}) {
        SCOPED_TRACE(k);
        scene.bikes.Ride(k);
        scene.tw.Step();
        // Bikes 0 to 2 share one object name, so a count of 1 also proves that the other two are
        // asleep.
        EXPECT_EQ(scene.Active("rigid_bike"), k < 3 ? 1 : 0);
        EXPECT_EQ(scene.Active("rigid_bike1"), k == 3 ? 1 : 0);
        EXPECT_EQ(scene.Active("Main Camera"), 1);
        EXPECT_EQ(scene.Active("AroundCamera"), 0) << "the chase camera rides behind";
        EXPECT_EQ(scene.Active("gameScenario"), 1) << "the controls' hub stays";
        EXPECT_EQ(scene.Active("gameScenario1"), k == 3 ? 1 : 0);
        EXPECT_TRUE(scene.bikes.moto[static_cast<std::size_t>(k)]->activeInHierarchy());
    }
}

TEST(LevelBikes, BikeThreeRidesOnTheFirstHubThroughTheMirror) {
    FourBikes scene;
    scene.bikes.Ride(3);
    Course straight;
    straight.mission = "1";
    straight.route = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    scene.pilot->bike = scene.bikes.moto[3]->GetComponent<MyBike1>();
    scene.pilot->SetCourse(straight);
    scene.tw.Simulate(8.0f);
    // Passing 60 m within 8 s takes an average of at least 7.5 m/s from the start at z = 0.
    EXPECT_GT(scene.bikes.moto[3]->transform().position().z, 60.0f) << "bike 3 rode";
    EXPECT_GT(MyBike1::bikeSpeed, 30.0f);
    EXPECT_NEAR(scene.bikes.moto[0]->transform().position().z, 0.0f, 0.5f) << "bike 0 slept";
}

}  // namespace
}  // namespace kickstand
