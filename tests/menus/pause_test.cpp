// Pausing: the back key, the pause buttons and losing the window's focus all stop game time; bodies,
// timers, delayed destroys, routines and game sounds stand still; only PauseOff resumes.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth/demo_clips.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "menus/back_android_scene_city.h"
#include "menus/pause.h"
#include "menus/pause_game_sounds.h"
#include "menus/return_home.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// A run timer as missions count it, and a routine ticking in scaled seconds.
class Stopwatch final : public ks::Behaviour {
public:
    // The two counters watch different clocks: this one the frame's delta time, ticks the
    // routine's wait. Either could run on through a pause while the other stops.
    float counted = 0.0f;
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { counted += ks::Time::deltaTime(); }

private:
    // The endless loop hands control back at each wait, so it gives one tick per quarter second of
    // scaled time, or about four in a running second.
    ks::Routine Tick() {
        while (true) {
            co_await ks::WaitForSeconds{0.25f};
            ++ticks;
        }
    }
};

enum class PauseBy { BackKey, Button, FocusLoss };

class Paused : public ::testing::TestWithParam<PauseBy> {
protected:
    void SetUp() override {
        ks::AudioSettings silent;
        silent.backend = ks::AudioBackend::Silent;
        // The audio system is added before the scene is built, so it is already there when the
        // sources are created.
        world.world().AddSystem<ks::AudioSystem>(silent);
        world.Build([&](ks::World& w) {
            ks::GameObject& set = w.CreateObject("PauseSet");
            city = &set.AddComponent<BackAndroidSceneCity>();
            pause = &set.AddComponent<Pause>();
            // The panel is given to the back key's component only; the pause buttons' component
            // gets no panel here, which is why the button case does not expect one.
            city->Pause = &w.CreateObject("Pause");
            city->Pause->SetActive(false);
            ks::GameObject& crate = w.CreateObject("Crate");
            // Nothing lies under the crate, so it falls whenever time runs and its height shows
            // whether physics has stopped.
            crate.transform().SetPosition({0, 10, 0});
            crate.AddComponent<ks::BoxCollider>();
            body = &crate.AddComponent<ks::Rigidbody>();
            watch = &w.CreateObject("Watch").AddComponent<Stopwatch>();
            // Half a second is used up before the pause, so about 0.5 s are left. A countdown in
            // real time would run out during the 2 s pause; one in game time runs out within the
            // second after resuming.
            w.Destroy(w.CreateObject("Doomed"), 1.0f);
            ks::GameObject& engine = w.CreateObject("Engine");
            game = &engine.AddComponent<ks::AudioSource>();
            game->clip = ks::synth::MakeToneLoop(ks::synth::Waveform::Sine, 220.0f);
            // Both sounds loop, so neither can end by itself and blur what isPaused() reports
            // later.
            game->loop = true;
            ks::GameObject& clickObject = w.CreateObject("Click");
            click = &clickObject.AddComponent<ks::AudioSource>();
            click->clip = ks::synth::MakeToneLoop(ks::synth::Waveform::Sine, 880.0f);
            click->loop = true;
            PauseGameSounds& hold = set.AddComponent<PauseGameSounds>();
            // Sounds on this list keep playing through a pause. The engine sound is left off it,
            // so it must hold.
            hold.interfaceSounds.emplace_back(click);
        });
        // Half a second of play gets the crate falling and both counters moving before the pause,
        // so standing still afterwards means something.
        world.Simulate(0.5f);
    }
    void PauseNow() {
        switch (GetParam()) {
            case PauseBy::BackKey:
                world.Press("Escape");
                world.Step(1);
                world.Release("Escape");
                break;
            case PauseBy::Button:
                ASSERT_TRUE(pause->CallOperation("PauseOn"));
                break;
            case PauseBy::FocusLoss:
                world.world().SetApplicationPaused(true);
                break;
        }
        // One more frame lets the pause take hold in the other components before the test reads
        // the values it compares with.
        world.Step(1);
    }

    ks::test::TestWorld world;
    BackAndroidSceneCity* city = nullptr;
    Pause* pause = nullptr;
    ks::Rigidbody* body = nullptr;
    Stopwatch* watch = nullptr;
    ks::AudioSource* game = nullptr;
    ks::AudioSource* click = nullptr;
};

TEST_P(Paused, EverythingOfTheGameStandsStillForTwoSecondsUntilPauseOff) {
    PauseNow();
    EXPECT_FLOAT_EQ(ks::Time::timeScale(), 0.0f);
    if (GetParam() != PauseBy::Button) {
        EXPECT_TRUE(world.Find("Pause")) << "the pause panel shows";
    }
    // These are read after the pause has taken hold; read earlier, they would include the last
    // moving frame.
    const float y = body->transform().position().y;
    const float counted = watch->counted;
    const int ticks = watch->ticks;
    world.Simulate(2.0f);
    if (GetParam() == PauseBy::FocusLoss) {
        // Regaining focus and then running another half second shows that only PauseOff restarts
        // the game, even for a pause that losing focus caused.
        world.world().SetApplicationPaused(false);
        world.Simulate(0.5f);
        EXPECT_FLOAT_EQ(ks::Time::timeScale(), 0.0f) << "focus regained does not resume";
    }
    EXPECT_FLOAT_EQ(body->transform().position().y, y);
    EXPECT_FLOAT_EQ(watch->counted, counted);
    EXPECT_EQ(watch->ticks, ticks);
    EXPECT_TRUE(world.Find("Doomed")) << "a 1 s delayed destroy waits";
    EXPECT_TRUE(game->isPaused()) << "the game's sounds hold";
    EXPECT_FALSE(click->isPaused()) << "clicks go on";

    ASSERT_TRUE(pause->CallOperation("PauseOff"));
    world.Simulate(1.0f);
    EXPECT_FLOAT_EQ(ks::Time::timeScale(), 1.0f);
    EXPECT_LT(body->transform().position().y, y);
    // A little under the full second is asked for, which leaves room for a frame's difference
    // around the resume.
    EXPECT_GT(watch->counted, counted + 0.9f);
    EXPECT_GT(watch->ticks, ticks);
    EXPECT_FALSE(world.Find("Doomed"));
    EXPECT_FALSE(game->isPaused());
}

// Each way of pausing runs as its own test with a new world, so nothing carries over from one to
// the next.
INSTANTIATE_TEST_SUITE_P(ByKeyButtonAndFocus, Paused,
                         ::testing::Values(PauseBy::BackKey, PauseBy::Button, PauseBy::FocusLoss));

TEST(ReturnHome, LoadsTheFirstSceneAndLeavesTheTimeScale) {
    ks::test::TestWorld world;
    // The test registers a stand-alone scene under this name, with one marker object that shows it
    // was loaded.
    world.world().scenes().Register("First", [](ks::World& w) { w.CreateObject("FirstScene"); });
    ReturnHome* home = nullptr;
    world.Build([&](ks::World& w) { home = &w.CreateObject("Home").AddComponent<ReturnHome>(); });
    world.Step(1);
    ks::Time::SetTimeScale(0.0f);
    // Operations are found by their text, so this spelling has to match the registered name
    // exactly.
    ASSERT_TRUE(home->CallOperation("LoadScence"));
    world.Step(1);
    EXPECT_TRUE(world.Find("FirstScene"));
    EXPECT_FLOAT_EQ(ks::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace kickstand
