/*
 * Follows a mission choice from the menu into the level it opens. Cargar1 turns a press into
 * stored load flags, and CargarNivel1 reads those flags when the level starts, shows the canvas
 * and track of one mission and places the four bikes. The stored flags are the link between the
 * two scenes, so a choice has to be made before the load. MenuAndLevel joins both halves through
 * real scene loads, which also show that a single EnQueEscena lives across them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "missions/cargar1.h"
#include "missions/cargar_nivel1.h"
#include "missions/enqueescena.h"
#include "missions/level_missions.h"
#include "missions/level_start_poses.h"
#include "missions/magic_ui.h"
#include "progress/saved_prefs.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Counts its creation hooks: a track object of an unchosen mission must never wake.
class WakeSpy final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "WakeSpy"; }
    void Awake() override { ++awakes; }
    int awakes = 0;
};

// The level's set-up as the Level builds it: the launcher first, then the bikes, the canvases and the
// tracks (each track with a spy).
struct LevelSetupScene {
    void Build(ks::World& world) {
        ks::GameObject& launcher = world.CreateObject("Cargar");
        // Unchosen tracks must be off before their own creation hooks run, or their spies would
        // count. Keep the launcher ahead of the tracks.
        setup = &launcher.AddComponent<CargarNivel1>();
        for (ks::Handle<ks::GameObject>* bike : {&setup->Moto, &setup->Moto1, &setup->Moto2, &setup->Moto3}) {
            ks::GameObject& b = world.CreateObject("Bike");
            // All four bikes start at one known point, so the row without a stored flag can tell
            // that nothing moved them.
            b.transform().SetPosition(kLevelRestPoint);
            *bike = &b;
        }
        for (std::size_t i = 0; i < kLevelMissionCount; ++i) {
            const std::string id(LevelMissionId(i));
            // One index ties identifier, canvas, track and spy together; index 19 is T4 in all of
            // them.
            setup->missions[i].Canvas = &world.CreateObject("Canvas" + id);
            ks::GameObject& track = world.CreateObject("Pista" + id);
            spies[i] = &track.AddComponent<WakeSpy>();
            setup->missions[i].Pista = &track;
        }
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < kLevelMissionCount; ++i) {
            const bool canvas = setup->missions[i].Canvas->activeSelf();
            // Only the canvas decides what goes into the list. A track that disagrees with its
            // canvas is reported here instead of altering the result.
            EXPECT_EQ(canvas, setup->missions[i].Pista->activeSelf()) << "canvas and track of " << i;
            if (canvas) out.emplace_back(LevelMissionId(i));
        }
        return out;
    }
    ks::Handle<CargarNivel1> setup;
    std::array<ks::Handle<WakeSpy>, kLevelMissionCount> spies;
};

TEST(LevelMissions, IdentifiersAndLoadFlags) {
    EXPECT_EQ(LoadFlagKey(0), "cargar1int");
    EXPECT_EQ(LoadFlagKey(15), "cargar16int");
    EXPECT_EQ(LoadFlagKey(16), "cargarT1");
    EXPECT_EQ(LoadFlagKey(24), "cargarT9");
    // The result is a zero-based index over both kinds of mission: 16 numbered ones come first, so
    // T4 is 16 + 3 = 19.
    EXPECT_EQ(FindLevelMission("16"), 15u);
    EXPECT_EQ(FindLevelMission("T4"), 19u);
    // Matching is exact: no trimming, no change of case, no leading zeros, and a flag key is not
    // an identifier.
    for (const char* bad : {"", "0", "17", "T0", "T10", "t1", " 1", "1 ", "01", "cargar1int"})
        EXPECT_FALSE(FindLevelMission(bad)) << '"' << bad << '"';
}

TEST(Cargar1, AFreshMenuClearsEveryLoadFlagOnItsFirstTick) {
    ks::test::TestWorld tw;
    // Every flag is raised first, so the zeros found later come from the menu clearing them and
    // not from keys that were never written.
    for (std::size_t i = 0; i < kLevelMissionCount; ++i) tw.prefs().SetInt(LoadFlagKey(i), 1);
    tw.Build([](ks::World& world) { world.CreateObject("Launcher").AddComponent<Cargar1>(); });
    tw.Step();
    for (std::size_t i = 0; i < kLevelMissionCount; ++i) EXPECT_EQ(tw.prefs().GetInt(LoadFlagKey(i)), 0) << i;
}

TEST(Cargar1, TheChoiceIsExclusive) {
    struct Case {
        const char* why;
        std::vector<std::string> presses;
        int chosen;  // launcher index whose flag is 1, or -1
    };
    const Case cases[] = {
        {"one press", {"CargarNivelT4"}, 19},
        {"5 then 7 in one visit leaves only 7", {"CargarNivel5", "CargarNivel7"}, 6},
        {"7 then 5 leaves only 5", {"CargarNivel7", "CargarNivel5"}, 4},
        {"free ride after mission 1", {"CargarNivel1", "CargarCity"}, -1},
        {"free ride after a T mission clears it too", {"CargarNivelT9", "CargarCity"}, -1},
        {"a mission after free ride", {"CargarCity", "CargarNivel16"}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        ks::Handle<Cargar1> chooser;
        tw.Build(
            [&](ks::World& world) { chooser = &world.CreateObject("Launcher").AddComponent<Cargar1>(); });
        // A fresh menu clears the flags on its first tick, so that tick has to pass before any
        // press.
        tw.Step();
        // Operations are called by name, and the assertion stops the row if a name is not
        // accepted. No step runs between presses, so the last press alone must undo the earlier
        // ones.
        for (const std::string& op : c.presses) ASSERT_TRUE(chooser->CallOperation(op)) << op;
        tw.Step();
        for (std::size_t i = 0; i < kLevelMissionCount; ++i) {
            // A chosen value of -1 matches no index, so every flag is expected to be 0, as after
            // free ride. The component's own array and the stored preferences must agree.
            const int expected = static_cast<int>(i) == c.chosen ? 1 : 0;
            EXPECT_EQ(chooser->cargar[i], expected) << LoadFlagKey(i);
            EXPECT_EQ(tw.prefs().GetInt(LoadFlagKey(i)), expected) << LoadFlagKey(i);
        }
    }
}

TEST(CargarNivel1, SetsUpTheChosenMission) {
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, int>> stored;
        std::vector<std::string> shown;
        ks::Vector3 position;
        float heading;
    };
    // With two flags stored, the later index wins both the display and the pose. Missions 5 and 7
    // sit at 4 and 6, so 7 is shown; mission 16 sits at 15 and gives way to T1 at 16.
    const Case cases[] = {
        {"no flag stored: nothing shown, bikes where the scene put them", {}, {}, kLevelRestPoint, 0.0f},
        {"T4", {{"cargarT4", 1}}, {"T4"}, {1278.402f, 14.5f, 1197.25f}, -20.0f},
        {"mission 1 has the zero quaternion: heading 0", {{"cargar1int", 1}}, {"1"}, {238, 46, -430}, 0.0f},
        {"mission 10 faces back", {{"cargar10int", 1}}, {"10"}, {238.6f, 46, -481}, 180.0f},
        {"5 and 7 both stored: only 7, whose pose wins",
         {{"cargar5int", 1}, {"cargar7int", 1}},
         {"7"},
         {-302.51f, 46, -330.81f},
         32.13f},
        {"a number and a T mission: the T mission is later",
         {{"cargar16int", 1}, {"cargarT1", 1}},
         {"T1"},
         {-452.9424f, 46, -471.8405f},
         117.79f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        for (const auto& [key, value] : c.stored) tw.prefs().SetInt(key, value);
        LevelSetupScene scene;
        tw.Build([&](ks::World& world) { scene.Build(world); });
        tw.Step(2);
        EXPECT_EQ(scene.Shown(), c.shown);
        for (ks::Handle<ks::GameObject> bike :
             {scene.setup->Moto, scene.setup->Moto1, scene.setup->Moto2, scene.setup->Moto3}) {
            EXPECT_NEAR(ks::Vector3::Distance(bike->transform().position(), c.position), 0.0f, 1e-3f);
            const float yaw = bike->transform().eulerAngles().y;
            // The remainder folds the difference into the range -180 to 180, so a yaw of 340 meets
            // a heading of -20: the difference of 360 becomes 0.
            EXPECT_NEAR(std::remainder(yaw - c.heading, 360.0f), 0.0f, 0.01f) << yaw;
        }
        for (std::size_t i = 0; i < kLevelMissionCount; ++i) {
            // No row shows more than one mission, so the first name is enough. The empty check
            // must come first, since front() needs an element.
            const bool chosen = !c.shown.empty() && LevelMissionId(i) == c.shown.front();
            EXPECT_EQ(scene.spies[i]->awakes, chosen ? 1 : 0) << "only the chosen track wakes: " << i;
        }
    }
}

TEST(CargarNivel1, AValueOtherThanZeroOrOneLeavesTheSceneAsItWas) {
    ks::test::TestWorld tw;
    tw.prefs().SetInt("cargar3int", 2);
    LevelSetupScene scene;
    tw.Build([&](ks::World& world) {
        scene.Build(world);
        // Index 2 is mission 3. Its canvas is off while its track is on, a mix that neither
        // showing nor hiding the mission would leave, so finding it unchanged shows that the value
        // 2 triggered neither.
        scene.setup->missions[2].Canvas->SetActive(false);
    });
    tw.Step(2);
    EXPECT_FALSE(scene.setup->missions[2].Canvas->activeSelf());
    EXPECT_TRUE(scene.setup->missions[2].Pista->activeSelf());
}

// The menu and a level as two registered scenes, the way a player goes from one to the other.
struct MenuAndLevel {
    explicit MenuAndLevel(ks::test::TestWorld& tw) : tw(tw) {
        // The callbacks run at each load and capture this, so a MenuAndLevel must stay in place
        // for as long as its scenes can be loaded. Every load points the handles at the new
        // objects.
        tw.world().scenes().Register("Menu", [this](ks::World& world) {
            ks::GameObject& ui = world.CreateObject("MagicUI");
            loader = &ui.AddComponent<MagicUI>();
            chooser = &world.CreateObject("Launcher").AddComponent<Cargar1>();
            world.CreateObject("EnQueEscena").AddComponent<EnQueEscena>();
        });
        tw.world().scenes().Register("Level", [this](ks::World& world) {
            // Handles from an earlier load are dropped before Build fills in new ones.
            level = LevelSetupScene{};
            level.Build(world);
            // The level brings a copy of its own, which gives the persistence test a duplicate to
            // see removed.
            world.CreateObject("EnQueEscena").AddComponent<EnQueEscena>();
        });
    }
    ks::test::TestWorld& tw;
    ks::Handle<MagicUI> loader;
    ks::Handle<Cargar1> chooser;
    LevelSetupScene level;
};

TEST(Cargar1, APressAndTheLevelLoadInOneFrame) {
    ks::test::TestWorld tw;
    MenuAndLevel game(tw);
    ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
    tw.Step();
    // One button bound to both: choose, then load, before the chooser's next frame tick.
    game.chooser->CallOperation("CargarNivelT4");
    // No step runs between the choice and this call, so the choice must not need one to take
    // effect.
    game.loader->CallOperation("CargarScena", "Level");
    tw.Step(2);
    ASSERT_EQ(ks::SceneManager::activeSceneName(), "Level");
    EXPECT_EQ(game.level.Shown(), std::vector<std::string>{"T4"});
}

TEST(EnQueEscena, OneInstanceKeepsItsValueAcrossLoads) {
    ks::test::TestWorld tw;
    MenuAndLevel game(tw);
    ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
    tw.Step();
    ASSERT_TRUE(EnQueEscena::Destruir);
    // Keeping a copy of the static handle lets the test tell whether the same instance is still
    // the current one after a load.
    ks::Handle<EnQueEscena> first = EnQueEscena::Destruir;
    first->CallOperation("SceneChallenges");
    game.loader->CallOperation("CargarScena", "Level");
    tw.Step(2);
    ASSERT_EQ(ks::SceneManager::activeSceneName(), "Level");
    EXPECT_EQ(EnQueEscena::Destruir, first);
    EXPECT_EQ(first->Scenes, 2);
    EXPECT_EQ(tw.world().FindObjectsOfType<EnQueEscena>().size(), 1u)
        << "the level's own copy removed itself";
    // Going back builds the menu's own copy again. It must give way as the level's did, with the
    // value 2 still held by the first instance.
    tw.world().LoadSceneNow("Menu");
    tw.Step(2);
    EXPECT_EQ(tw.world().FindObjectsOfType<EnQueEscena>().size(), 1u);
    EXPECT_EQ(first->Scenes, 2);
}

}  // namespace
}  // namespace kickstand
