// The game's windowed loop as the executable runs it: --screenshot writes the last frame as a PNG,
// and closing the window ends the run through the quit hooks with the preferences saved.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "engine/store/data_directory.h"
#include "engine/store/pref_store.h"
#include "engine/store/prefs.h"
#include "scenes/game_scenes.h"
#include "support/window_test.h"

namespace ks {
namespace {

/// Width and height from a PNG's header; zero when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof(h));
    if (!in || h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be32 = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be32(16), be32(20)};
}

/// Saves a value, then closes the window the way its close button does, on its third frame.
class CloseProbe final : public Behaviour {
public:
    std::string_view typeName() const override { return "CloseProbe"; }
    static inline bool quitHookRan = false;
    void Start() override { Prefs::SetInt("probe", 42); }
    void Update() override {
        if (++frames_ != 3) return;
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
    }
    void OnApplicationQuit() override { quitHookRan = true; }

private:
    int frames_ = 0;
};

class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ks::test::DisplayOrSkip()) return;
        dir = std::filesystem::path(::testing::TempDir()) /
              ("kickstand-windowed-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    AppOptions Options(const std::string& scene, long long frames) const {
        AppOptions o;
        o.scene = scene;
        o.frames = frames;
        o.dataDir = dir;
        o.uncapped = true;
        return o;
    }
    std::filesystem::path dir;
};

TEST_F(WindowedRun, ScreenshotWritesTheLastFrameAsPng) {
    AppOptions o = Options("Showroom", 3);
    o.screenshot = dir / "shots" / "showroom.png";
    Application app(o);
    kickstand::RegisterGameScenes(app.world().scenes());
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.stats().frames(), 3);
    EXPECT_EQ(PngSize(o.screenshot), (std::pair<int, int>{1280, 720})) << "the window's size in pixels";
}

TEST_F(WindowedRun, ClosingTheWindowRunsQuitHooksAndSavesPreferences) {
    CloseProbe::quitHookRan = false;
    {
        Application app(Options("CloseProbe", 100));
        app.world().scenes().Register("CloseProbe",
                                      [](World& w) { w.CreateObject("probe").AddComponent<CloseProbe>(); });
        ASSERT_EQ(app.Run(), 0);
        EXPECT_EQ(app.stats().frames(), 3) << "the run ended when the window closed, not at the frame limit";
        EXPECT_TRUE(CloseProbe::quitHookRan);
        // Read back from the file while the game still runs: the quit already wrote it.
        PrefStore saved(PrefsFileIn(dir));
        EXPECT_EQ(saved.GetInt("probe"), 42);
    }
}

}  // namespace
}  // namespace ks
