/*
 * Exercises four small components of the mission mode: the stored choice between missions and free
 * ride, a lock on certain buttons and their covers, a fixed starting position and a countdown
 * gauge. Each test builds its own world and steps it by hand. Tests about start-up values store
 * them before the scene is built, and tests that depend on timing pass the step length themselves,
 * so the expected numbers follow from it.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "missions/position_pruebas_bike.h"
#include "missions/pruebas_mode.h"
#include "missions/pruebas_solo_motocross.h"
#include "missions/timer.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

TEST(PonerPubliEnPruebas, TheDelayedWriteRepeatsTheLatestChoice) {
    struct Case {
        const char* why;
        std::vector<std::string> switches;
        int stored;
    };
    const Case cases[] = {
        {"missions", {"pruebas"}, 1},
        {"free ride", {"FreeMode"}, 0},
        {"free ride, then missions within 0.1 s", {"FreeMode", "pruebas"}, 1},
        {"missions twice within 0.1 s", {"pruebas", "pruebas"}, 1},
        {"missions, then free ride within 0.1 s", {"pruebas", "FreeMode"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        ks::Handle<PonerPubliEnPruebas> mode;
        tw.Build([&](ks::World& w) { mode = &w.CreateObject("Mode").AddComponent<PonerPubliEnPruebas>(); });
        tw.Step();
        for (const std::string& op : c.switches) {
            ASSERT_TRUE(mode->CallOperation(op));
            EXPECT_EQ(tw.prefs().GetInt("Pruebas"), op == "pruebas" ? 1 : 0) << "written at once";
            // One step of 0.04 s is shorter than the 0.1 s delay. Even after two switches only
            // 0.08 s have passed since the first, so the delayed write is still to come when the
            // key is overwritten below.
            tw.Step(1, 0.04f);
        }
        // Something else writes the key meanwhile: the second write puts the choice back.
        tw.prefs().SetInt("Pruebas", 7);
        // Four more steps bring the time since the last switch to 0.04 + 0.16 = 0.2 s, well past
        // the delay, so the second write has replaced the 7.
        tw.Step(4, 0.04f);
        EXPECT_EQ(tw.prefs().GetInt("Pruebas"), c.stored);
        // Once the delayed write is done both fields must be back at 0, so that the next switch
        // begins with a full delay.
        EXPECT_EQ(mode->StartGuardar, 0);
        EXPECT_FLOAT_EQ(mode->tiempoguardar, 0.0f);
    }
}

TEST(PonerPubliEnPruebas, ReadsTheStoredModeAtCreation) {
    ks::test::TestWorld tw;
    tw.prefs().SetInt("Pruebas", 1);
    ks::Handle<PonerPubliEnPruebas> mode;
    tw.Build([&](ks::World& w) { mode = &w.CreateObject("Mode").AddComponent<PonerPubliEnPruebas>(); });
    tw.Step();
    EXPECT_EQ(mode->Pruebas, 1);
}

struct MotocrossLock {
    void Build(ks::World& world) {
        lock = &world.CreateObject("Lock").AddComponent<PruebasSoloMotocross>();
        ks::Handle<ks::GameObject>* covers[] = {&lock->block, &lock->block2, &lock->block3};
        ks::Handle<ks::Button>* buttons[] = {&lock->BT5, &lock->BT7, &lock->BT9};
        // Covers start shown and buttons start usable. That mix is neither locked nor unlocked, so
        // either outcome has to be brought about by the component.
        for (int i = 0; i < 3; ++i) {
            *covers[i] = &world.CreateObject("Cover");
            *buttons[i] = &world.CreateObject("Button").AddComponent<ks::Button>();
        }
    }
    // 1: every cover hidden and every button usable; 0: the reverse; -1: mixed.
    int Unlocked() const {
        // Each hidden cover and each usable button scores one point: 6 means unlocked and 0 means
        // locked. The scene as built scores 0 + 3 = 3, which gives -1.
        int open = 0;
        for (const auto& cover : {lock->block, lock->block2, lock->block3})
            open += cover->activeSelf() ? 0 : 1;
        for (const auto& button : {lock->BT5, lock->BT7, lock->BT9}) open += button->interactable ? 1 : 0;
        return open == 6 ? 1 : open == 0 ? 0 : -1;
    }
    ks::Handle<PruebasSoloMotocross> lock;
};

TEST(PruebasSoloMotocross, UnlocksOnceBike3IsBoughtEitherWay) {
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, int>> stored;
        int unlocked;
    };
    // Either key is enough by itself. The last row stores keys of the same two forms for other
    // bikes, and those must not count.
    const Case cases[] = {
        {"the purchase absent", {}, 0},
        {"bought at its purchase panel", {{"Moto3Comprada", 1}}, 1},
        {"bought in the shop carousel", {{"MotoPurchased_3", 1}}, 1},
        {"another bike bought", {{"MotoPurchased_2", 1}, {"Moto1Comprada", 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        for (const auto& [key, value] : c.stored) tw.prefs().SetInt(key, value);
        MotocrossLock scene;
        tw.Build([&](ks::World& w) { scene.Build(w); });
        tw.Step();
        EXPECT_EQ(scene.Unlocked(), c.unlocked);
    }
}

TEST(PruebasSoloMotocross, BuyingInTheSceneUnlocksOnTheNextTick) {
    for (const char* key : {"Moto3Comprada", "MotoPurchased_3"}) {
        SCOPED_TRACE(key);
        ks::test::TestWorld tw;
        MotocrossLock scene;
        tw.Build([&](ks::World& w) { scene.Build(w); });
        tw.Step();
        // The locked state is confirmed first, so the unlocking seen later can only follow from
        // the purchase written in between.
        ASSERT_EQ(scene.Unlocked(), 0);
        tw.prefs().SetInt(key, 1);
        tw.Step();
        EXPECT_EQ(scene.Unlocked(), 1);
        // The field reads 1 whichever key was written, so it holds the combined answer and not a
        // copy of the one key it shares a name with.
        EXPECT_EQ(scene.lock->Moto3Comprada, 1);
    }
}

TEST(PruebasSoloMotocross, AnUnknownStoredValueChangesNothing) {
    ks::test::TestWorld tw;
    // An absent key locks and a 1 unlocks, but 5 does neither, which leaves the mixed starting
    // state and its score of -1.
    tw.prefs().SetInt("Moto3Comprada", 5);
    MotocrossLock scene;
    tw.Build([&](ks::World& w) { scene.Build(w); });
    tw.Step();
    EXPECT_EQ(scene.Unlocked(), -1) << "covers shown and buttons usable, as the scene set them";
}

TEST(PositionPruebasBike, MovesItsObjectAndKeepsItsRotation) {
    ks::test::TestWorld tw;
    ks::Handle<ks::GameObject> bike;
    // The turn of 75 degrees is there to be kept: a component that set a whole pose would lose it,
    // while one that sets only the position does not.
    const ks::Quaternion turned = ks::Quaternion::Euler(0, 75, 0);
    tw.Build([&](ks::World& w) {
        bike = &w.CreateObject("Bike");
        bike->transform().SetPositionAndRotation({5, 6, 7}, turned);
        bike->AddComponent<PositionPruebasBike>();
    });
    tw.Step();
    ks::test::ExpectVectorNear(bike->transform().position(), {2502, 46, -242});
    EXPECT_NEAR(bike->transform().eulerAngles().y, 75.0f, 1e-3f);
}

struct Gauge {
    void Build(ks::World& world) {
        ks::GameObject& object = world.CreateObject("Gauge");
        image = &object.AddComponent<ks::Image>();
        label = &world.CreateObject("Label").AddComponent<ks::Text>();
        timer = &object.AddComponent<Timer>();
        // Only the label is handed to the timer. The image is not set here and sits on the timer's
        // own object.
        timer->timeText = label;
    }
    ks::Handle<ks::Image> image;
    ks::Handle<ks::Text> label;
    ks::Handle<Timer> timer;
};

TEST(Timer, CountsTenSecondsDownAndStops) {
    ks::test::TestWorld tw;
    Gauge gauge;
    tw.Build([&](ks::World& w) { gauge.Build(w); });
    // One step leaves 9.9 of 10 s, so the fill is 0.99 while the label still reads 10. The space
    // before the number is part of the expected text.
    tw.Step(1, 0.1f);
    EXPECT_EQ(gauge.label->text, " 10");
    EXPECT_NEAR(gauge.image->fillAmount, 0.99f, 1e-4f);
    // With the first 0.1 s this makes 5 s, half of the ten, hence a fill of 0.5.
    tw.Simulate(4.9f, 0.1f);
    EXPECT_NEAR(gauge.timer->time, 5.0f, 1e-3f);
    EXPECT_NEAR(gauge.image->fillAmount, 0.5f, 1e-3f);
    // The total is now 10.5 s, past the end. Steps of 0.1 s do not add up exactly in floating
    // point, so the last one may overshoot zero by up to 0.1 s, a fill of about -0.01, which the
    // bound of -0.02 allows.
    tw.Simulate(5.5f, 0.1f);
    EXPECT_EQ(gauge.label->text, " 0") << "no minus sign on the last step";
    EXPECT_LE(gauge.image->fillAmount, 0.0f);
    EXPECT_GT(gauge.image->fillAmount, -0.02f);
    const float ended = gauge.timer->time;
    tw.Simulate(1.0f, 0.1f);
    EXPECT_FLOAT_EQ(gauge.timer->time, ended) << "nothing changes once the gauge is empty";
}

TEST(Timer, StartsAgainEachTimeItIsShown) {
    ks::test::TestWorld tw;
    Gauge gauge;
    tw.Build([&](ks::World& w) { gauge.Build(w); });
    // Twelve seconds outlast the ten, so the gauge has run out before it is hidden.
    tw.Simulate(12.0f, 0.1f);
    ASSERT_LE(gauge.timer->time, 0.0f);
    gauge.timer->gameObject().SetActive(false);
    tw.Step();
    // Showing the object again must restore the full ten seconds. After 0.1 s the label reads 10,
    // where a timer that kept its old value would still read 0.
    gauge.timer->gameObject().SetActive(true);
    tw.Step(1, 0.1f);
    EXPECT_EQ(gauge.label->text, " 10");
}

}  // namespace
}  // namespace kickstand
