// The mission board on the Menu's Missions page: marks and unlocks from the passed flags as the menu
// opens, padlocks on what is locked, the motocross covers, and the card a press shows.

#include <map>

#include "engine/ui/text.h"
#include "menu_fixture.h"

namespace kickstand {
namespace {

// Tests fill the preferences, open the board from them and then ask by button name what is shown,
// usable or padlocked.
class MissionBoardPage : public MenuScene {
protected:
    // A menu opened on a store holding these values, with the board shown.
    void OpenBoard(const std::map<std::string, int>& stored) {
        tw.prefs().SetInt("first", 1);
        // All values are stored before the scene loads, because the marks and locks are worked out
        // as the menu opens; a flag written later would not change the board.
        for (const auto& [key, value] : stored) tw.prefs().SetInt(key, value);
        ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
        tw.Step(2, kDt);
        // The tap starts the way into the menu, and the wait lasts a little longer than the reveal
        // delay so that the page is there before its button is pressed.
        Tap("Space");
        tw.Simulate(AnimationCameraMenu::kRevealDelay + 0.1f, kDt);
        Press("Pruebas");
        ASSERT_TRUE(tw.Find("Panel2"));
    }
    void Press(std::string_view name) {
        ks::Handle<ks::GameObject> o = tw.Find(name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<ks::Button>()->onClick.Invoke();
        tw.Step(2, kDt);
    }
    // A missing or sleeping button counts as not usable, the same answer as for a locked one, so
    // the tests pair this with Padlocked, which is false for a missing button.
    bool Usable(std::string_view button) {
        ks::Handle<ks::GameObject> o = tw.Find(button);
        return o && o->GetComponent<ks::Button>()->interactable;
    }
    bool Padlocked(std::string_view button) {
        ks::Handle<ks::GameObject> o = tw.Find(button);
        if (!o) return false;
        // Looks at direct children only and skips sleeping ones, since a padlock may remain under
        // an unlocked button with its object switched off.
        for (ks::Transform* child : o->transform().children())
            if (child->gameObject().activeSelf() &&
                (child->gameObject().name() == "Candado" || child->gameObject().name().starts_with("block")))
                return true;
        return false;
    }
    // Needs the line to be on show: Find gives nothing while the card is away, so the card has to
    // be opened first.
    std::string CardLine(std::string_view name) { return tw.Find(name)->GetComponent<ks::Text>()->text; }
};

TEST_F(MissionBoardPage, ShowsWhatTheStoredFlagsEarned) {
    struct Case {
        const char* why;
        std::map<std::string, int> stored;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        std::vector<const char*> usable;
        std::vector<const char*> locked;
    };
    // A mission opens when the one before it is passed: 1 opens 2 but not 3, and 3 passed alone
    // leaves 2 locked. The group mark B1Passed appears with mission 3 passed and not with 1.
    // PassedT4o2 marks just the second objective of T4. Either of the two purchase flags opens
    // BT5, BT7 and BT9.
    const Case cases[] = {
        {"fresh install",
         {},
         {},
         {"Pass1", "Pass3", "B1Passed", "Pass1o1", "Pass9o3"},
         {"B1", "B4", "B7", "B10", "B12", "B14", "B16", "BT1", "BT2"},
         {"B2", "B3", "B5", "B6", "B8", "B9", "B11", "B13", "B15", "BT5", "BT7", "BT9"}},
        {"mission 1 passed unlocks 2", {{"Passed1", 1}}, {"Pass1"}, {"Pass2", "B1Passed"}, {"B2"}, {"B3"}},
        {"mission 3 passed without 1", {{"Passed3", 1}}, {"Pass3", "B1Passed"}, {"Pass1"}, {}, {"B2"}},
        {"a finished group",
         {{"Passed14", 1}, {"Passed15", 1}},
         {"Pass14", "Pass15", "B6Passed"},
         {},
         {"B15"},
         {}},
        {"one objective of T4", {{"PassedT4o2", 1}}, {"Pass4o2"}, {"Pass4o1", "Pass4o3", "Pass1o2"}, {}, {}},
        {"bike 3 bought in the shop", {{"MotoPurchased_3", 1}}, {}, {}, {"BT5", "BT7", "BT9"}, {}},
        {"bike 3 bought in the garage", {{"Moto3Comprada", 1}}, {}, {}, {"BT5", "BT7", "BT9"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one test world, so both the file and the loaded values are cleared;
        // otherwise a flag from one row would unlock missions in the next.
        std::filesystem::remove(tw.dataDir() / "prefs.sqlite");
        tw.prefs().DeleteAll();
        OpenBoard(c.stored);
        for (const char* name : c.shown) EXPECT_TRUE(tw.Find(name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(tw.Find(name)) << name;
        for (const char* name : c.usable) {
            EXPECT_TRUE(Usable(name)) << name;
            EXPECT_FALSE(Padlocked(name)) << name;
        }
        for (const char* name : c.locked) {
            EXPECT_FALSE(Usable(name)) << name;
            EXPECT_TRUE(Padlocked(name)) << name;
        }
    }
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

TEST_F(MissionBoardPage, APressChoosesOnlyThatMissionAndTheCardTellsItsTimesAndPay) {
    // Mission 4 is stored as passed, so its card offers the reward of a later pass, and T2 has its
    // first objective met, so that part of its reward reads 0.
    OpenBoard({{"Passed4", 1}, {"PassedT2o1", 1}});
    Press("B4");
    ASSERT_TRUE(tw.Find("MissionCard"));
    EXPECT_EQ(CardLine("CardTitle"), "Mission 4");
    EXPECT_EQ(CardLine("CardStatus"), "Passed");
    EXPECT_EQ(CardLine("CardTimes"), "Time to beat: 15 s");
    EXPECT_EQ(CardLine("CardReward"), "Reward: 100 coins") << "a later pass";
    Press("Close");
    EXPECT_FALSE(tw.Find("MissionCard"));

    // Written while the board is already open, so the card must read the best time at the press.
    // 101.25 lies exactly between two tenths and is shown as 101.2.
    tw.prefs().SetFloat("Highscore2", 101.25f);
    Press("BT2");
    EXPECT_EQ(CardLine("CardTitle"), "Mission T2");
    EXPECT_EQ(CardLine("CardStatus"), "Best time: 101.2 s");
    EXPECT_EQ(CardLine("CardTimes"), "Objectives: 110 / 92 / 80 s");
    EXPECT_EQ(CardLine("CardReward"), "Reward: 0 / 1500 / 2500 coins") << "objective 1 was met";
    // Each press has to write its own flag and clear the earlier one, or the level would find two
    // missions chosen.
    EXPECT_EQ(tw.prefs().GetInt("cargarT2"), 1);
    EXPECT_EQ(tw.prefs().GetInt("cargar4int"), 0) << "the later press is the only choice";
    EXPECT_EQ(tw.prefs().GetInt("Pruebas"), 1);

    // Leaving the page puts the card away; a free ride clears the choice and the missions mode.
    Tap("Escape");
    EXPECT_FALSE(tw.Find("Panel2"));
    Press("Pruebas");
    EXPECT_FALSE(tw.Find("MissionCard"));
    Press("Back");
    // Gives the page time to go back before the free ride button is pressed.
    tw.Simulate(0.3f, kDt);
    Press("BSchool");
    EXPECT_EQ(tw.prefs().GetInt("cargarT2"), 0);
    EXPECT_EQ(tw.prefs().GetInt("Pruebas"), 0);
}

TEST_F(MissionBoardPage, TheBoardFollowsTheLanguage) {
    // Set before OpenBoard, which adds to the store without clearing it, so the menu opens with
    // this language already chosen.
    tw.prefs().SetInt("langaugeINT", 1);
    OpenBoard({});
    // Both languages' labels have their own objects, and only the one that matches the setting may
    // be awake. The card's lines are filled in at the press, so they are checked separately.
    EXPECT_TRUE(tw.Find("TextESP_board_timed"));
    EXPECT_FALSE(tw.Find("TextING_board_timed"));
    Press("B1");
    EXPECT_EQ(CardLine("CardTitle"), "Misión 1");
    EXPECT_EQ(CardLine("CardTimes"), "Tiempo a batir: 50 s");
}

}  // namespace
}  // namespace kickstand
