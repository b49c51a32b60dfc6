// The language switch: English by default with the language panel shown; a choice switches every pair
// at the next frame tick, is stored 0.1 s later and hides the panel for good; pair 47 is left alone.

#include <gtest/gtest.h>

#include "menus/magic_languages.h"
#include "menus/magic_tag_ui.h"
#include "progress/saved_prefs.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

class Languages : public ::testing::Test {
protected:
    // Called a second time within a test, this plays the part of opening the menu again: the
    // switcher and its objects are new, while the stored preferences are still there.
    void Build() {
        world.Build([&](ks::World& w) {
            switcher = &w.CreateObject("Languages").AddComponent<MagicLanguages>();
            switcher->PanelInitial = &w.CreateObject("PanelInitial");
            for (int i = 0; i < MagicLanguages::kPairs; ++i) {
                switcher->TextING[i] = &w.CreateObject("TextING" + std::to_string(i));
                switcher->TextESP[i] = &w.CreateObject("TextESP" + std::to_string(i));
            }
        });
        world.Step(1);
    }
    // How many of the pairs (47 aside) show English only, and Spanish only.
    std::pair<int, int> Showing() const {
        // A pair with both objects active, or neither, counts for no language. That is how a scene
        // left untouched gives (0, 0).
        int english = 0, spanish = 0;
        for (int i = 0; i < MagicLanguages::kPairs; ++i) {
            // Leaves out one pair, so the 51 expected in the tests is kPairs less one.
            if (i == MagicLanguages::kUntouchedPair) continue;
            const bool en = switcher->TextING[i]->activeSelf(), es = switcher->TextESP[i]->activeSelf();
            english += en && !es;
            spanish += es && !en;
        }
        return {english, spanish};
    }

    // Declared as a member so that one test can build twice in the same world.
    ks::test::TestWorld world;
    MagicLanguages* switcher = nullptr;
};

TEST_F(Languages, AFreshStartShowsEnglishAndTheLanguagePanel) {
    Build();
    EXPECT_EQ(Showing(), std::make_pair(51, 0));
    EXPECT_TRUE(switcher->PanelInitial->activeSelf());
}

TEST_F(Languages, SpanishSwitchesAtTheNextTickAndIsStoredATenthOfASecondLater) {
    Build();
    ASSERT_TRUE(switcher->CallOperation("español"));
    // One frame is enough to switch the texts but not to store the choice, so the two steps can be
    // told apart.
    world.Step(1);
    EXPECT_EQ(Showing(), std::make_pair(0, 51));
    EXPECT_FALSE(switcher->PanelInitial->activeSelf());
    EXPECT_FALSE(SavedPrefs::HasKey("langaugeINT")) << "not yet stored";
    world.Simulate(0.1f);
    // The default of -1 tells a missing key from a stored 0. The key's spelling has to match the
    // one the switcher uses.
    EXPECT_EQ(SavedPrefs::GetInt("langaugeINT", -1), 1);
    EXPECT_EQ(SavedPrefs::GetInt("first", -1), 1);
    Build();
    EXPECT_EQ(Showing(), std::make_pair(0, 51)) << "a new menu starts in Spanish";
    EXPECT_FALSE(switcher->PanelInitial->activeSelf()) << "and without the panel";
}

TEST_F(Languages, PairFortySevenAndUnknownLanguagesAreLeftAsTheSceneHasThem) {
    // 1 stands for Spanish and 0 for English; 2 is neither, so no pair may be switched.
    SavedPrefs::SetInt("langaugeINT", 2);
    Build();
    EXPECT_EQ(Showing(), std::make_pair(0, 0)) << "both objects of every pair stay active";
    SavedPrefs::SetInt("langaugeINT", 0);
    Build();
    // Sets the Spanish object active explicitly, so that both are on beforehand and a switch to
    // Spanish that touched this pair would turn the English one off.
    switcher->TextESP[MagicLanguages::kUntouchedPair]->SetActive(true);
    ASSERT_TRUE(switcher->CallOperation("español"));
    world.Step(2);
    EXPECT_TRUE(switcher->TextING[MagicLanguages::kUntouchedPair]->activeSelf());
    EXPECT_TRUE(switcher->TextESP[MagicLanguages::kUntouchedPair]->activeSelf());
}

TEST(Languages1, OtherScenesSwitchTheirPairsAndSkipTheMissingSpanishObject) {
    ks::test::TestWorld world;
    // Stored before the build, because this switcher gets no call and has only the preference to
    // go by.
    SavedPrefs::SetInt("langaugeINT", 1);
    MagicLanguages1* switcher = nullptr;
    world.Build([&](ks::World& w) {
        switcher = &w.CreateObject("Languages").AddComponent<MagicLanguages1>();
        for (int i = 0; i < MagicLanguages1::kPairs; ++i) {
            switcher->TextING[i] = &w.CreateObject("TextING" + std::to_string(i));
            // Leaves this one handle empty, so the switcher has to pass over it and still switch
            // the pairs after it.
            if (i != MagicLanguages1::kMissingSpanish)
                switcher->TextESP[i] = &w.CreateObject("TextESP" + std::to_string(i));
        }
    });
    world.Step(1);
    // An empty log passes at once; if there are lines, none of them may be a problem, such as one
    // about the empty handle.
    EXPECT_TRUE(world.log().lines().empty() || world.Problems().empty()) << world.Problems();
    for (int i = 0; i < MagicLanguages1::kPairs; ++i) {
        // The English object is hidden in every pair, even in the one that has no Spanish text to
        // show instead.
        EXPECT_FALSE(switcher->TextING[i]->activeSelf()) << i;
        if (i != MagicLanguages1::kMissingSpanish) {
            EXPECT_TRUE(switcher->TextESP[i]->activeSelf()) << i;
        }
    }
}

TEST(MagicTagUI, HidesEveryObjectTaggedIngles) {
    ks::test::TestWorld world;
    MagicTagUI* tags = nullptr;
    world.Build([&](ks::World& w) {
        tags = &w.CreateObject("Tags").AddComponent<MagicTagUI>();
        for (int i = 0; i < 3; ++i) w.CreateObject("English" + std::to_string(i)).SetTag("Ingles");
        // Has no tag, so it shows that only the tagged objects are hidden.
        w.CreateObject("Other");
    });
    world.Step(1);
    ASSERT_TRUE(tags->CallOperation("ActivarIngles"));
    // Looks for the objects without a frame in between, so the operation has to hide them at once.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(world.Find("English" + std::to_string(i)));
    EXPECT_TRUE(world.Find("Other"));
}

}  // namespace
}  // namespace kickstand
