// The City's traffic car as the data tunes it: it holds its lane on a straight and stops from
// 50 km/h within 25 m on its rear brakes.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/city/city_layout.h"
#include "scenes/prefabs/city_car.h"
#include "support/test_world.h"
#include "world/car_engine.h"

namespace kickstand {
namespace {

// Drives one car along a dead straight line and measures two things: how far it strays sideways,
// and how far it travels once braked. The waypoints all lie at x = 0, so the car's x is its lane
// error with no further sums, and the distance gone is a plain difference in z.
TEST(CityCar, HoldsItsLaneAndStopsFromFiftyWithinTwentyFiveMetres) {
    ks::test::TestWorld tw;
    CarEngine* car = nullptr;
    tw.Build([&](ks::World& w) {
        ks::GameObject& ground = w.CreateObject("Ground");
        ground.SetTag("Terrain");
        ground.transform().SetPosition({0, -0.5f, 400});
        // Centred at y = -0.5 and 1 m thick, the ground has its top at y = 0. Along z it runs from
        // -100 to 900, and the last waypoint, 15 * 60, lies at 900.
        ground.AddComponent<ks::BoxCollider>().SetSize({100, 1, 1000});
        ks::GameObject& path = w.CreateObject("Path");
        for (int i = 1; i <= 60; ++i) {
            ks::GameObject& node = w.CreateObject("Waypoint", &path.transform());
            node.transform().SetPosition({0.0f, kCarOriginHeight, 15.0f * static_cast<float>(i)});
        }
        CityCarTuning tuning = LoadCityLayout().car;
        // The cap must lie above 50, or the car would never reach the speed it is to brake from.
        // The rest of the tuning stays as the data has it.
        tuning.maxSpeedKmh = 55.0f;
        car = &BuildCityCar(w, "Car", MakeCityCarLook(ks::Color::white()), tuning, path.transform(),
                            {0.0f, kCarOriginHeight, 0.0f}, ks::Quaternion::identity());
    });
    float drift = 0.0f;
    // The step limit makes a car that is too slow fail the check below instead of looping for
    // ever. The drift kept is the worst of the run, not the last.
    for (int i = 0; i < 2000 && car->currentSpeed < 50.0f; ++i) {
        tw.Step();
        drift = std::max(drift, std::abs(car->transform().position().x));
    }
    ASSERT_GE(car->currentSpeed, 50.0f) << "reaches 50 km/h";
    EXPECT_LT(drift, 0.3f) << "holds its lane";
    EXPECT_NEAR(car->transform().position().y, kCarOriginHeight, 0.05f) << "rides at the waypoints' height";

    const float from = car->transform().position().z;
    car->isBraking = true;
    for (int i = 0; i < 500 && car->GetComponent<ks::Rigidbody>()->velocity().magnitude() > 0.05f; ++i)
        tw.Step();
    const float stopped = car->transform().position().z - from;
    std::printf("stop from %.1f km/h in %.2f m\n", 50.0f, stopped);
    EXPECT_LT(stopped, 25.0f) << "stopping distance";
    EXPECT_LT(std::abs(car->transform().position().x), 0.5f) << "straight, on the rear brakes";
}

}  // namespace
}  // namespace kickstand
