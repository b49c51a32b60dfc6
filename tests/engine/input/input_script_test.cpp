/*
 * Checks the text format for timed key presses, from parsing to playback. Parse turns lines into
 * entries sorted by time, or returns one error text that covers the bad lines; Load does the same
 * for a file. Poll then hands out the entries whose time has come, and the caller applies them to
 * an InputState. The script remembers how far it has played until Rewind.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "engine/input/input_state.h"

namespace ks {
namespace {

// One parsed entry as a test expects it; line counts from 1 in the source text, before sorting.
struct Expected {
    double time;
    const char* key;
    bool down;
    int line;
};

void ExpectEntries(const InputScript& script, const std::vector<Expected>& expected) {
    // Stops the helper on a size mismatch, so the loop cannot index past the parsed entries.
    ASSERT_EQ(script.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const InputScript::Entry& e = script.entries()[i];
        EXPECT_DOUBLE_EQ(e.time, expected[i].time);
        EXPECT_EQ(e.key.name(), expected[i].key);
        EXPECT_EQ(e.down, expected[i].down);
        EXPECT_EQ(e.line, expected[i].line);
    }
}

TEST(InputScript, ParsesTimesActionsAndKeyNamesWithSpaces) {
    const char* text =
        "# a ride: accelerate, then lean\n"
        "0    down Up\n"
        "\n"
        "0.5  down  Right Shift   # everything after the action is the key\n"
        "\t1.25\tup\tright shift\r\n"
        "2 DOWN x\n"
        "   # an indented comment\n"
        "3e0 up 2";
    const Result<InputScript> script = InputScript::Parse(text, "ride.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    ExpectEntries(*script, {{0.0, "Up", true, 2},
                            {0.5, "Right Shift", true, 4},
                            {1.25, "Right Shift", false, 5},
                            {2.0, "X", true, 6},
                            {3.0, "2", false, 8}});
}

TEST(InputScript, UnsortedLinesAreSortedStablyByTime) {
    const char* text =
        "2 up Up\n"
        "1 down X\n"
        "0 down Up\n"
        "1 up X\n";
    const Result<InputScript> script = InputScript::Parse(text);
    ASSERT_TRUE(script.ok()) << script.error();
    ExpectEntries(*script, {{0, "Up", true, 3}, {1, "X", true, 2}, {1, "X", false, 4}, {2, "Up", false, 1}});
}

TEST(InputScript, BadLinesNameTheFileLineAndFault) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"1 down", "ride.txt:2: expected '<seconds> <down|up> <key>', got '1 down'"},
        {"down Up", "ride.txt:2: expected '<seconds> <down|up> <key>', got 'down Up'"},
        {"soon down Up", "ride.txt:2: 'soon' is not a time in seconds"},
        {"-1 down Up", "ride.txt:2: '-1' is not a time in seconds"},
        {"1s down Up", "ride.txt:2: '1s' is not a time in seconds"},
        {"nan down Up", "ride.txt:2: 'nan' is not a time in seconds"},
        {"1 press Up", "ride.txt:2: expected 'down' or 'up', got 'press'"},
        {"1 down Upp", "ride.txt:2: unknown key 'Upp'"},
        {"1 down RightShift", "ride.txt:2: unknown key 'RightShift'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result<InputScript> script =
            InputScript::Parse(std::string("0 down Up\n") + c.line + "\n", "ride.txt");
        ASSERT_FALSE(script.ok());
        EXPECT_EQ(script.error().rfind(c.error, 0), 0u) << script.error();
    }
}

TEST(InputScript, ReportsEveryBadLineAtOnce) {
    const Result<InputScript> script = InputScript::Parse("1 down Up\n1 down Upp\n\n2 hold Up\n", "ride.txt");
    ASSERT_FALSE(script.ok());
    EXPECT_NE(script.error().find("ride.txt:2: unknown key 'Upp'"), std::string::npos) << script.error();
    EXPECT_NE(script.error().find("\nride.txt:4: expected 'down' or 'up'"), std::string::npos)
        << script.error();
}

TEST(InputScript, PollEmitsEventsWhoseTimeHasComeAndDrivesTheState) {
    Result<InputScript> script = InputScript::Parse("0 down Up\n1 down Space\n1 up Space\n2.5 up Up\n");
    ASSERT_TRUE(script.ok()) << script.error();
    InputState state;
    std::vector<InputEvent> events;
    // Plays one frame at the given script time and returns how many events it received. The list
    // is emptied first so that the count covers this poll alone.
    const auto frameAt = [&](double time) {
        events.clear();
        script->Poll(time, events);
        state.BeginFrame(0.02);
        for (const InputEvent& e : events) state.Apply(e);
        state.UpdateAxes(0.02f);
        return events.size();
    };
    EXPECT_EQ(frameAt(0.0), 1u);
    EXPECT_TRUE(state.GetKeyDown(*Key::Find("Up")));
    // Up was already handed out at time 0, so a later poll must not repeat it.
    EXPECT_EQ(frameAt(0.99), 0u);
    EXPECT_EQ(frameAt(1.0), 2u) << "events at the same time come in one poll";
    EXPECT_TRUE(state.GetButtonDown("Jump"));
    // Press and release fall in the same frame, and both must still be seen; a state that kept
    // only the final key position would miss the jump.
    EXPECT_TRUE(state.GetButtonUp("Jump"));
    EXPECT_TRUE(state.GetKey(*Key::Find("Up")));
    EXPECT_FALSE(script->finished());
    // The poll jumps well past 2.5, and the overdue release is still delivered.
    EXPECT_EQ(frameAt(10.0), 1u);
    EXPECT_FALSE(state.GetKey(*Key::Find("Up")));
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(frameAt(11.0), 0u);

    script->Rewind();
    events.clear();
    script->Poll(100.0, events);
    // After rewinding, one late poll returns the whole script again, all four events.
    EXPECT_EQ(events.size(), 4u);
}

TEST(InputScript, LoadReadsAFileAndNamesAMissingOne) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ks-script-" + std::to_string(::getpid()) + ".txt");
    // Everything after the action is the key name, so x y is looked up as one key and refused.
    std::ofstream(path) << "0.5 down Left\n0.5 down x y\n";
    const Result<InputScript> bad = InputScript::Load(path);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find(path.string() + ":2: unknown key 'x y'"), std::string::npos) << bad.error();

    // Opening the file again empties it, so the bad line is gone before the second load.
    std::ofstream(path) << "0.5 down Left\n";
    const Result<InputScript> good = InputScript::Load(path);
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good->entries().size(), 1u);
    std::filesystem::remove(path);

    // Loads the path just removed, so the file is known to be missing.
    const Result<InputScript> missing = InputScript::Load(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find(path.string()), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find("not found"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace ks
