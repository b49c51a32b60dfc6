#pragma once
// The TestTrack loaded headless with the keyboard as the rider: hold and let go of keys, ride for a
// while, read the bike. Optionally records telemetry to a file, as `--telemetry` does.

#include <filesystem>
#include <functional>
#include <string>

#include "bike/my_bike.h"
#include "engine/app/telemetry_sink.h"
#include "engine/core/world.h"
#include "scenes/test_track/test_track.h"
#include "support/test_world.h"

namespace kickstand::test {

class TrackRide {
public:
    /// `telemetry`: a file to record into (empty records nothing); `beforeBuild` sets the world up
    /// as a player's machine would (saved settings, screen) before the scene is built.
    explicit TrackRide(const std::filesystem::path& telemetry = {},
                       const std::function<void(ks::test::TestWorld&)>& beforeBuild = {}) {
        // Published values outlive scenes by design; each ride starts from a fresh set.
        MyBike::published = {};
        if (!telemetry.empty()) tw.world().AddSystem<ks::TelemetrySink>(telemetry);
        if (beforeBuild) beforeBuild(tw);
        tw.Build(BuildTestTrack, kTestTrackScene);
        bikeObject = tw.Find("rigid_bike");
        bikeComponent = bikeObject->GetComponent<MyBike>();
        tw.Step();
    }

    BikeComponent& bike() { return *bikeComponent; }
    ks::Transform& root() { return bikeObject->transform(); }
    float speedKmh() const { return MyBike::bikeSpeed; }

    void Hold(std::string_view key) { tw.Press(key); }
    void LetGo(std::string_view key) { tw.Release(key); }
    /// Frames of 0.02 s: one physics tick each.
    void Ride(float seconds) { tw.Simulate(seconds); }
    /// Rides until the condition holds; the time taken (s), or -1 when it never did.
    float RideUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            tw.Step();
            if (done()) return t + 0.02f;
        }
        return -1.0f;
    }

    ks::test::TestWorld tw;
    ks::Handle<ks::GameObject> bikeObject;
    ks::Handle<MyBike> bikeComponent;
};

}  // namespace kickstand::test
