/*
 * Runs coroutines owned by components through hand-stepped world frames and checks when they
 * start, wait, stop and fail. Starting one runs its body up to the first wait; later steps happen
 * inside World::Frame. The time scale and the stderr switch are global, so the tests put them
 * back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks {
namespace {

class Waiter : public Behaviour {
public:
    std::vector<double> stamps;
    void Begin() { StartCoroutine(Run()); }

private:
    Routine Run() {
        stamps.push_back(Time::timeAsDouble());
        co_await WaitForSeconds{0.5f};
        stamps.push_back(Time::timeAsDouble());
        co_await NextFrame{};
        stamps.push_back(Time::timeAsDouble());
    }
};

TEST(Routines, RunAtOnceResumeAfterTheirWaitAndFreezeAtTimeScaleZero) {
    World world;
    Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
    world.Frame(0.1f);
    w.Begin();
    ASSERT_EQ(w.stamps.size(), 1u) << "the body runs up to its first wait at once";
    Time::SetTimeScale(0.0f);
    // These frames add up to 5 s unscaled, ten times the wait, so a wait on real time would have
    // ended.
    for (int i = 0; i < 50; ++i) world.Frame(0.1f);
    EXPECT_EQ(w.stamps.size(), 1u) << "scaled waits freeze at time scale 0";
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) world.Frame(0.1f);
    EXPECT_EQ(w.stamps.size(), 1u);
    world.Frame(0.1f);  // 0.5 s of scaled time have now passed
    ASSERT_EQ(w.stamps.size(), 2u);
    EXPECT_NEAR(w.stamps[1] - w.stamps[0], 0.5, 1e-6);
    world.Frame(0.1f);
    EXPECT_EQ(w.stamps.size(), 3u);
    EXPECT_FALSE(w.hasRoutines()) << "a finished routine is dropped";
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedAndDieWithTheirBehaviour) {
    World world;
    GameObject& go = world.CreateObject("w");
    Waiter& w = go.AddComponent<Waiter>();
    w.Begin();
    // Deactivation drops the routine instead of pausing it, which is why Begin has to be called
    // again after reactivation.
    go.SetActive(false);
    EXPECT_FALSE(w.hasRoutines());
    go.SetActive(true);
    w.Begin();
    world.Destroy(go);
    // Neither go nor w may be used after this frame.
    world.Frame(0.02f);  // the coroutine frame is freed with its owner (ASan would see a leak)
    EXPECT_FALSE(world.Find("w"));
}

TEST(Routines, ARoutineThatThrowsIsLoggedAndEnds) {
    struct Thrower : Behaviour {
        Routine Run() {
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }
    };
    World world;
    LogCapture log;
    Log::SetStderrEnabled(false);
    Thrower& t = world.CreateObject("t").AddComponent<Thrower>();
    // The body stops at its first wait, so the throw happens later, inside a frame, and must be
    // caught there.
    t.StartCoroutine(t.Run());
    world.Frame(0.02f);
    world.Frame(0.02f);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed in component Thrower on object \"t\": boom"));
    EXPECT_FALSE(t.hasRoutines());
}

}  // namespace
}  // namespace ks
