#pragma once
// The TestTrack headless with a run recorder and a replay driver ahead of the bike, as a level
// builds them: ride it with keys and record, or feed it a recorded track and record what it rides.

#include "bike/my_bike.h"
#include "replay/replay_hub_driver.h"
#include "replay/run_recorder.h"
#include "scenes/test_track/test_track.h"
#include "support/test_world.h"

namespace kickstand::test {

class TrackReplay {
public:
    /// Frames of this length (s): a sixtieth, as the headless game runs, so some frames have no tick.
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `frame`: the frame time the world is stepped with (s).
    explicit TrackReplay(float frame = kFrame) : frame_(frame) {
        // Published values outlive scenes by design; each ride starts from a fresh set.
        MyBike::published = {};
        tw.Build(
            [this](ks::World& w) {
                ks::GameObject& replay = w.CreateObject("RunReplay");
                // The driver writes the hub, the recorder reads it, the bike uses it: in that order.
                driver = &replay.AddComponent<ReplayHubDriver>();
                recorder = &replay.AddComponent<RunRecorder>();
                BuildTestTrack(w);
            },
            kTestTrackScene);
        recorder->hub = FindControlHub("gameScenario");
        recorder->bike = tw.Find("rigid_bike")->GetComponent<MyBike>();
        driver->hub = recorder->hub;
        // The same first frame whatever the frame rate after it: the run begins from the same world.
        tw.Step(1, kFrame);
    }

    void Ride(float seconds) { tw.Simulate(seconds, frame_); }
    /// Rides until the driver has fed its whole track (at most `maxSeconds`), then hands back the controls.
    void RideOutTheTrack(float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds && !driver->finished(); t += frame_) tw.Step(1, frame_);
        driver->Stop();
    }

    ks::test::TestWorld tw;
    ks::Handle<RunRecorder> recorder;
    ks::Handle<ReplayHubDriver> driver;

private:
    float frame_;
};

}  // namespace kickstand::test
