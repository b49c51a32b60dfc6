// The small interface effects: the blinking button (real time, so also in a pause), blinking lights,
// the button that moves onto its target, the click, and the rate button's store page.

#include <gtest/gtest.h>

#include "engine/app/open_address.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth/demo_clips.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "menus/blinking_button.h"
#include "menus/click_sound.h"
#include "menus/light_blink.h"
#include "menus/links.h"
#include "menus/retry_button.h"
#include "menus/store_page.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

TEST(BlinkingButton, WithACycleOfThreeSecondsItIsPressableForHalfOfItEvenWhilePaused) {
    ks::test::TestWorld world;
    BlinkingButton* blink = nullptr;
    ks::Button* button = nullptr;
    world.Build([&](ks::World& w) {
        ks::GameObject& o = w.CreateObject("PressAnyKey");
        button = &o.AddComponent<ks::Button>();
        blink = &o.AddComponent<BlinkingButton>();
        blink->cycleTime = 3.0f;
    });
    world.Step(1);
    // With game time stopped, only a blink that counts real time can still change the button.
    ks::Time::SetTimeScale(0.0f);
    float pressable = 0.0f, hidden = 0.0f;
    // Starts as true, so a button that is pressable from the outset does not count as a switch.
    bool wasPressable = true;
    int switches = 0;
    // Each frame adds its 0.02 s to one of the two sums, which together make up the cycle of 3 s:
    // 1.5 s each is the half expected below.
    for (int i = 0; i < 150; ++i) {  // 3 s
        world.Step(1);
        if (button->interactable) {
            pressable += 0.02f;
        } else {
            hidden += 0.02f;
        }
        if (button->interactable != wasPressable) ++switches;
        wasPressable = button->interactable;
    }
    EXPECT_NEAR(pressable, 1.5f, 0.05f);
    EXPECT_NEAR(hidden, 1.5f, 0.05f);
    // With the first frame and the 150 of the loop this makes 154 frames, or 3.08 s, just into the
    // second cycle.
    world.Step(3);
    EXPECT_TRUE(button->interactable) << "pressable again after the whole cycle";
    EXPECT_GE(switches, 1);
    EXPECT_LT(blink->_cg->alpha, 1.0f);
}

TEST(LightBlink, AlternateLightsEvenThenOdd) {
    ks::test::TestWorld world;
    std::vector<ks::GameObject*> lights;
    world.Build([&](ks::World& w) {
        lightBlink& blink = w.CreateObject("Arch").AddComponent<lightBlink>();
        blink.alternateBlink = true;
        blink.blinkTime = 0.5f;
        for (int i = 0; i < 3; ++i) {
            lights.push_back(&w.CreateObject("Light" + std::to_string(i)));
            blink.blinkLight.emplace_back(lights.back());
        }
    });
    // One character per light in index order, so "101" means that the even ones are lit.
    auto pattern = [&] {
        std::string p;
        for (ks::GameObject* l : lights) p += l->activeSelf() ? '1' : '0';
        return p;
    };
    // Looked at in the middle of each phase.
    world.Step(1);
    // The looks fall at 0.27, 0.77 and 1.27 s. With a blink time of 0.5 s each is about the middle
    // of a phase, so a frame more or less does not matter.
    world.Simulate(0.25f);
    EXPECT_EQ(pattern(), "101");
    world.Simulate(0.5f);
    EXPECT_EQ(pattern(), "010");
    world.Simulate(0.5f);
    EXPECT_EQ(pattern(), "101");
    ks::Time::SetTimeScale(0.0f);
    world.Simulate(2.0f);
    EXPECT_EQ(pattern(), "101") << "game time stands still in a pause";
}

TEST(LightBlink, AllTogether) {
    ks::test::TestWorld world;
    std::vector<ks::GameObject*> lights;
    world.Build([&](ks::World& w) {
        lightBlink& blink = w.CreateObject("Arch").AddComponent<lightBlink>();
        blink.blinkTime = 0.3f;
        for (int i = 0; i < 2; ++i) {
            lights.push_back(&w.CreateObject("Light" + std::to_string(i)));
            blink.blinkLight.emplace_back(lights.back());
        }
    });
    world.Step(1);
    EXPECT_TRUE(lights[0]->activeSelf() && lights[1]->activeSelf());
    // 0.02 + 0.45 = 0.47 s lies in the second phase, from 0.3 to 0.6 s, when the lights are off.
    world.Simulate(0.45f);
    EXPECT_FALSE(lights[0]->activeSelf() || lights[1]->activeSelf());
}

TEST(RetryButton, MovesOntoItsTargetWhenShown) {
    ks::test::TestWorld world;
    ks::RectTransform* target = nullptr;
    ks::GameObject* retry = nullptr;
    world.Build([&](ks::World& w) {
        ks::GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<ks::Canvas>();
        canvas.AddComponent<ks::RectTransform>();
        ks::GameObject& t = w.CreateObject("Target", &canvas.transform());
        target = &t.AddComponent<ks::RectTransform>();
        target->SetAnchor({0.2f, 0.8f});
        target->sizeDelta = {120, 60};
        // The retry button sits under a holder with another anchor and size than the target's, so
        // copying the target's local position would not bring it to the right place.
        ks::GameObject& holder = w.CreateObject("Holder", &canvas.transform());
        ks::RectTransform& h = holder.AddComponent<ks::RectTransform>();
        h.SetAnchor({0.7f, 0.3f});
        h.sizeDelta = {400, 300};
        retry = &w.CreateObject("Retry", &holder.transform());
        retry->AddComponent<ks::RectTransform>().sizeDelta = {80, 40};
        retry->AddComponent<RetryButton>().targetUI = target;
        // Hidden before the first frame, so that showing it below is the moment under test.
        retry->SetActive(false);
    });
    world.Step(1);
    retry->SetActive(true);
    // Read with no frame in between: the move has to happen while the object is being activated,
    // or the button would be seen for a frame in its old place. canvasRect puts both centres in
    // the same coordinates.
    const ks::Vector2 at = retry->GetComponent<ks::RectTransform>()->canvasRect().center();
    const ks::Vector2 goal = target->canvasRect().center();
    EXPECT_NEAR(at.x, goal.x, 0.01f);
    EXPECT_NEAR(at.y, goal.y, 0.01f);
}

TEST(ClickSound, EveryPressPlaysTheClipFromTheStart) {
    ks::test::TestWorld world;
    ks::AudioSettings silent;
    // The silent backend lets the test run on a machine without a sound device.
    silent.backend = ks::AudioBackend::Silent;
    world.world().AddSystem<ks::AudioSystem>(silent);
    ClickSound* click = nullptr;
    ks::AudioSource* source = nullptr;
    world.Build([&](ks::World& w) {
        ks::GameObject& o = w.CreateObject("Click");
        source = &o.AddComponent<ks::AudioSource>();
        // Otherwise the source could play by itself at the start and add to the count checked
        // below.
        source->playOnAwake = false;
        click = &o.AddComponent<ClickSound>();
        click->fuente = source;
        click->clip = ks::synth::MakeClick();
    });
    world.Step(1);
    // The test gives the clip to ClickSound only, so finding it on the source shows that the
    // component passed it on.
    EXPECT_EQ(source->clip, click->clip);
    // Two presses with no frame between them: the second has to count although the first click has
    // had no time to end.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(click->CallOperation("Reproducir"));
    EXPECT_EQ(source->playCount(), 2);
}

TEST(Links, RateUsOpensTheStorePageOfTheSettings) {
    ks::test::TestWorld world;
    std::vector<std::string> opened;
    // Stands in for the real opener: it notes the address and reports success, so no browser is
    // started.
    ks::SetAddressOpener([&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    Links* links = nullptr;
    world.Build([&](ks::World& w) { links = &w.CreateObject("Links").AddComponent<Links>(); });
    world.Step(1);
    ASSERT_TRUE(links->CallOperation("RateUS"));
    // Clears the opener, which holds a reference to the local list, before the ASSERT on the count
    // that may leave the test early.
    ks::SetAddressOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], StorePageUrl());
    // An empty text means that the address check found nothing to object to.
    EXPECT_TRUE(ks::AddressProblem(opened[0]).empty());
    EXPECT_TRUE(world.Problems().empty()) << world.Problems();
}

}  // namespace
}  // namespace kickstand
