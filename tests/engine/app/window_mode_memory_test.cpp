// The player's window mode and size carry over between runs through the preference store; the
// command line's mode wins for its run without overwriting the player's choice.

#include "engine/app/window_mode_memory.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/app/application.h"
#include "engine/core/behaviour.h"
#include "engine/render/screen.h"
#include "engine/store/data_directory.h"
#include "engine/store/pref_store.h"
#include "support/test_world.h"
#include "support/window_test.h"

namespace ks {
namespace {

AppOptions Flags(bool fullscreen, bool windowed) {
    AppOptions o;
    o.fullscreen = fullscreen;
    o.windowed = windowed;
    return o;
}

TEST(WindowModeMemory, OpensWithTheStoredChoiceUnlessTheCommandLineNamesAMode) {
    // An empty optional means the key is not stored at all, which differs from a stored 0. The
    // fields w and h are the size expected, while width and height are the size stored.
    struct Case {
        const char* why;
        std::optional<int> mode, width, height;
        AppOptions options;
        bool fullScreen;
        int w, h;
        bool warns;
    } cases[] = {
        {"first run: the defaults", {}, {}, {}, {}, false, 1280, 720, false},
        {"full screen remembered", 1, {}, {}, {}, true, 1280, 720, false},
        {"windowed size remembered", 0, 1600, 900, {}, false, 1600, 900, false},
        {"--windowed wins over a stored full screen", 1, 1000, 700, Flags(false, true), false, 1000, 700,
         false},
        {"--fullscreen wins over a stored window", 0, {}, {}, Flags(true, false), true, 1280, 720, false},
        {"a mode that is neither 0 nor 1", 7, {}, {}, {}, false, 1280, 720, true},
        {"a zero width", {}, 0, 900, {}, false, 1280, 720, true},
        {"a negative height", {}, 1600, -40, {}, false, 1280, 720, true},
        {"a width without a height", {}, 1600, {}, {}, false, 1280, 720, true},
    };
    // Each case gets a world of its own, so no stored key carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::TestWorld t;
        if (c.mode) t.prefs().SetInt(kWindowFullscreenKey, *c.mode);
        if (c.width) t.prefs().SetInt(kWindowWidthKey, *c.width);
        if (c.height) t.prefs().SetInt(kWindowHeightKey, *c.height);
        // Clearing here leaves just the messages of the constructor below to be counted.
        t.log().Clear();
        // The stored values are read during construction, so they have to be in place before this
        // line.
        const WindowModeMemory memory(c.options);
        // Mode and size are judged apart, but width and height stand or fall together: a stored
        // 1600 without a height opens at 1280 by 720, not at 1600 by 720.
        EXPECT_EQ(memory.settings().fullScreen, c.fullScreen);
        EXPECT_EQ(memory.settings().width, c.w);
        EXPECT_EQ(memory.settings().height, c.h);
        EXPECT_EQ(t.log().Count(LogLevel::Warning) > 0, c.warns) << t.Problems();
        if (c.warns) {
            EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "window: stored")) << t.Problems();
        }
    }
}

TEST(WindowModeMemory, StoresThePlayersChangesAndNothingElse) {
    test::TestWorld t;
    WindowModeMemory memory(AppOptions{});
    // Observe is told the window's present mode and size and stores what differs from before.
    // These reports match the size the memory started with, so no key appears.
    for (int i = 0; i < 3; ++i) memory.Observe(false, 1280, 720);
    EXPECT_FALSE(t.prefs().HasKey(kWindowFullscreenKey)) << "an unchanged window writes nothing";
    EXPECT_FALSE(t.prefs().HasKey(kWindowWidthKey));

    memory.Observe(false, 1024, 600);  // the player dragged the window's corner
    EXPECT_EQ(t.prefs().GetInt(kWindowWidthKey, 0), 1024);
    EXPECT_EQ(t.prefs().GetInt(kWindowHeightKey, 0), 600);

    // In full screen the reported size is the display's, so only the mode is stored and the 1024
    // by 600 window size stays for the way back.
    memory.Observe(true, 1920, 1080);  // F11
    EXPECT_EQ(t.prefs().GetInt(kWindowFullscreenKey, -1), 1);
    EXPECT_EQ(t.prefs().GetInt(kWindowWidthKey, 0), 1024) << "the display's size is not the window's";

    memory.Observe(false, 1024, 600);  // F11 again
    EXPECT_EQ(t.prefs().GetInt(kWindowFullscreenKey, -1), 0);
    EXPECT_EQ(t.Problems(), "");
}

TEST(WindowModeMemory, ACommandLineModeIsNotSavedUntilThePlayerChangesIt) {
    test::TestWorld t;
    t.prefs().SetInt(kWindowFullscreenKey, 1);
    WindowModeMemory memory(Flags(false, true));
    // The flag opened this run windowed, so a windowed report is no change and the stored 1 must
    // survive it.
    for (int i = 0; i < 3; ++i) memory.Observe(false, 1280, 720);
    EXPECT_EQ(t.prefs().GetInt(kWindowFullscreenKey, -1), 1) << "the player's full screen stays stored";

    // The player has to leave the flag's mode and come back: the switch to full screen is the
    // first real change, and the return to a window is then stored as 0.
    memory.Observe(true, 1920, 1080);
    memory.Observe(false, 1280, 720);
    EXPECT_EQ(t.prefs().GetInt(kWindowFullscreenKey, -1), 0) << "F11 is the player's own choice";
}

TEST(WindowModeMemory, ABadStoredSizeIsReplacedByTheWindowsRealOne) {
    test::TestWorld t;
    t.prefs().SetInt(kWindowWidthKey, 0);
    t.prefs().SetInt(kWindowHeightKey, -3);
    WindowModeMemory memory(AppOptions{});
    // The size reported equals the default the memory fell back to. With nothing stored that would
    // write nothing, but here the store holds 0 and -3, so the real size has to replace them.
    memory.Observe(false, 1280, 720);
    EXPECT_EQ(t.prefs().GetInt(kWindowWidthKey, 0), 1280);
    EXPECT_EQ(t.prefs().GetInt(kWindowHeightKey, 0), 720) << "so the next run opens without a warning";
}

// Under a display: the game's own loop remembers full screen for the next run.
class WindowModeAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::DisplayOrSkip()) return;
    }
    // The screen size is set through a static function, so it is put back to the default for the
    // tests that follow.
    void TearDown() override { Screen::SetSize(1280, 720); }
    /// Runs a few frames in a window; a probe may change the mode on the first one.
    void Run(const AppOptions& flags, std::optional<bool> setFullScreen, bool& openedFullScreen) {
        // Notes the mode the window opened in before changing it, so the caller learns what was
        // remembered and not what the probe set. An empty optional leaves the mode alone.
        struct Probe final : Behaviour {
            std::optional<bool> set;
            bool* opened = nullptr;
            void Start() override {
                *opened = Screen::fullScreen();
                if (set) Screen::SetFullScreen(*set);
            }
        };
        AppOptions o = flags;
        // Runs within one test share this folder, which is how a choice gets from one Application
        // to the next.
        o.dataDir = folder.dataDir() / "run";
        // The probe acts in the first frame, and the frames after it give the change time to be
        // noticed and stored.
        o.frames = 4;
        o.uncapped = true;
        o.scene = "Probe";
        Application app(o);
        app.world().scenes().Register("Probe", [&](World& w) {
            Probe& p = w.CreateObject("probe").AddComponent<Probe>();
            // These fields are filled in after AddComponent, so the probe relies on Start running
            // later, once the builder has returned. Start would otherwise write through a null
            // pointer.
            p.set = setFullScreen;
            p.opened = &openedFullScreen;
        });
        // ASSERT_EQ needs a function returning void, so the opened mode is handed back through a
        // reference. A failure leaves this helper only, and the test goes on.
        ASSERT_EQ(app.Run(), 0);
    }
    // Reads the file with a new store after the run's Application is gone, so it sees just what
    // was really saved. A missing key gives -1.
    int Stored(const char* key) {
        PrefStore reader(PrefsFileIn(folder.dataDir() / "run"));
        return reader.GetInt(key, -1);
    }
    test::TestWorld folder;
};

TEST_F(WindowModeAcrossRuns, FullScreenChosenInOneRunOpensTheNext) {
    // Starts as the opposite of what is expected, so the check fails if the probe never ran. Each
    // later run also expects the opposite of the value left by the one before.
    bool opened = true;
    Run({}, true, opened);
    EXPECT_FALSE(opened) << "a first run opens windowed";
    EXPECT_EQ(Stored(kWindowFullscreenKey), 1);

    Run({}, std::nullopt, opened);
    EXPECT_TRUE(opened) << "the next run remembers";

    Run(Flags(false, true), std::nullopt, opened);
    EXPECT_FALSE(opened) << "--windowed wins for its run";
    EXPECT_EQ(Stored(kWindowFullscreenKey), 1) << "and leaves the player's choice stored";
}

}  // namespace
}  // namespace ks
