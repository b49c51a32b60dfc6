#pragma once
// The City loaded headless, as a player gets it: its traffic rule, cars and bike, with verbs to ride
// the bike by the keyboard and to find things.

#include <string_view>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "scenes/city/city.h"
#include "scenes/city/city_traffic.h"
#include "support/test_world.h"
#include "world/collision_destroy.h"

namespace kickstand::test {

class CityRide {
public:
    CityRide() {
        MyBike::published = {};
        CollisionDestroy::playNow = false;
        tw.Build(BuildCity, kCityScene);
        bikeObject = tw.Find("rigid_bike");
        bike = bikeObject->GetComponent<MyBike>();
        traffic = tw.world().FindObjectOfType<CityTrafficRule>();
        tw.Step();
    }
    ~CityRide() { CollisionDestroy::playNow = false; }

    ks::Transform& root() { return bikeObject->transform(); }
    void Ride(float seconds) { tw.Simulate(seconds); }

    ks::test::TestWorld tw;
    ks::Handle<ks::GameObject> bikeObject;
    ks::Handle<MyBike> bike;
    ks::Handle<CityTrafficRule> traffic;
};

}  // namespace kickstand::test
