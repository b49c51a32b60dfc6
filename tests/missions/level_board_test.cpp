/*
 * Checks which marks and buttons a mission menu opens for a given set of stored pass flags. Each
 * test stores flags, builds a Board of hidden marks and locked buttons, steps the world and
 * compares the names from Open with an expected list. That comparison is order-sensitive, so
 * expected lists must follow the scan order in Open: numbered marks and buttons, then group marks,
 * then the T marks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "missions/show_pass.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// The board as a menu holds it: marks hidden and later buttons locked, as the scene sets them.
struct Board {
    void Build(ks::World& world) {
        board = &world.CreateObject("Board").AddComponent<ShowPass>();
        for (std::size_t i = 0; i < kNumberedMissionCount; ++i) {
            ks::GameObject& mark = world.CreateObject("Pass" + std::to_string(i + 1));
            mark.SetActive(false);
            board->Pass[i] = &mark;
            ks::Button& button = world.CreateObject("B" + std::to_string(i + 1)).AddComponent<ks::Button>();
            button.interactable = false;
            board->B[i] = &button;
        }
        for (std::size_t g = 0; g < board->BPassed.size(); ++g) {
            // The suffix keeps the names apart in the result: B1Passed is a group mark, B1 a
            // button.
            ks::GameObject& mark = world.CreateObject("B" + std::to_string(g + 1) + "Passed");
            mark.SetActive(false);
            board->BPassed[g] = &mark;
        }
        for (std::size_t k = 0; k < kTMissionCount; ++k)
            for (std::size_t j = 0; j < 3; ++j) {
                // Array indexes start at 0 and names at 1, so k = 3, j = 1 is the mark Pass4o2.
                ks::GameObject& mark =
                    world.CreateObject("Pass" + std::to_string(k + 1) + "o" + std::to_string(j + 1));
                mark.SetActive(false);
                board->PassT[k][j] = &mark;
            }
    }
    // Names of the marks shown and the buttons usable, in board order.
    std::vector<std::string> Open() const {
        std::vector<std::string> out;
        // Mark and button of one index are read together. Passing mission 1 therefore lists Pass1
        // (index 0) before B2 (index 1).
        for (std::size_t i = 0; i < kNumberedMissionCount; ++i) {
            if (board->Pass[i]->activeSelf()) out.push_back(board->Pass[i]->name());
            if (board->B[i]->interactable) out.push_back(board->B[i]->gameObject().name());
        }
        for (const auto& mark : board->BPassed)
            if (mark->activeSelf()) out.push_back(mark->name());
        for (const auto& marks : board->PassT)
            for (const auto& mark : marks)
                if (mark->activeSelf()) out.push_back(mark->name());
        return out;
    }
    ks::Handle<ShowPass> board;
};

TEST(ShowPass, ShowsWhatThePassedFlagsEarned) {
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, int>> stored;
        std::vector<std::string> open;
    };
    const Case cases[] = {
        {"fresh installation: nothing", {}, {}},
        {"mission 1 unlocks mission 2", {{"Passed1", 1}}, {"Pass1", "B2"}},
        {"mission 3 without 1: its mark and the group's, B2 stays locked",
         {{"Passed3", 1}},
         {"Pass3", "B1Passed"}},
        {"the last of a group shows the group mark", {{"Passed11", 1}}, {"Pass11", "B4Passed"}},
        {"mission 16 is a group of its own", {{"Passed16", 1}}, {"Pass16", "B7Passed"}},
        {"mission 14 unlocks 15", {{"Passed14", 1}}, {"Pass14", "B15"}},
        {"T4 objective 2 shows only its own mark", {{"PassedT4o2", 1}}, {"Pass4o2"}},
        {"T1 objective 1 and T9 objective 3", {{"PassedT1o1", 1}, {"PassedT9o3", 1}}, {"Pass1o1", "Pass9o3"}},
        {"a flag other than 1 shows nothing", {{"Passed1", 2}, {"PassedT2o1", -1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rows count on a world of their own: the row for mission 3 expects B2 locked, which a
        // leftover Passed1 from the row before would open.
        ks::test::TestWorld tw;
        // Flags are stored before the scene is built, so the component can find them from its
        // first hook on.
        for (const auto& [key, value] : c.stored) tw.prefs().SetInt(key, value);
        Board board;
        tw.Build([&](ks::World& world) { board.Build(world); });
        tw.Step();
        EXPECT_EQ(board.Open(), c.open);
    }
}

TEST(ShowPass, ReflectsTheFlagsAsTheMenuOpenedAndNeverHides) {
    ks::test::TestWorld tw;
    tw.prefs().SetInt("Passed4", 1);
    Board board;
    tw.Build([&](ks::World& world) { board.Build(world); });
    tw.Step();
    // Both flags change after the first step. Pass4 and B5 must stay although Passed4 is now 0,
    // and Pass7 and B8 must not appear although Passed7 is now 1.
    tw.prefs().SetInt("Passed4", 0);
    tw.prefs().SetInt("Passed7", 1);
    tw.Step();
    EXPECT_EQ(board.Open(), (std::vector<std::string>{"Pass4", "B5"}));
    EXPECT_EQ(tw.prefs().GetInt("Passed7"), 1) << "the board writes nothing";
}

}  // namespace
}  // namespace kickstand
