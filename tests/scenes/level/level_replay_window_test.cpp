// The Level's replay pieces drawn in a real window (under Xvfb where there is no display): the best
// run's ghost ahead with a split on the HUD, and the results plot after the judgement. The rides run
// headless and only their last frames are drawn; the pictures are saved (KS_SCREENSHOT_DIR, else the
// test's temporary folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "level_run.h"
#include "missions/autopilot.h"
#include "replay/best_run_keeper.h"
#include "replay/replay_file.h"
#include "rider/cameras/cam_switcher.h"
#include "scenes/level/level_replay.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LevelReplayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = ks::test::OpenTestWindow(1280, 720);
        if (!window) GTEST_SKIP() << "no window";
        LevelReplayOptions o;
        o.dataDirectory = folder.dataDir();
        SetLevelReplayOptions(o);
    }
    void TearDown() override {
        level.reset();
        window.reset();
        SetLevelReplayOptions({});
    }
    test::LevelRun& Open(const char* mission) {
        level.reset();
        renderer = nullptr;
        level = std::make_unique<test::LevelRun>(mission, true);
        return *level;
    }
    ks::Handle<LevelReplay> replay() { return level->tw.world().FindObjectOfType<LevelReplay>(); }
    void RideUntil(const std::function<bool()>& done, float maxSeconds = 120.0f) {
        for (float t = 0.0f; !done() && t < maxSeconds; t += kFrame) level->tw.Step(1, kFrame);
    }
    ks::CapturedFrame Shoot(const char* file) {
        if (!renderer) {
            renderer = &level->tw.world().AddSystem<ks::Renderer>(window);
            level->tw.world().AddSystem<ks::GuiSystem>();
        }
        level->tw.Step(2, kFrame);
        const ks::CapturedFrame frame = renderer->CaptureFrame();
        const std::string path = ks::test::ScreenshotPath(file);
        EXPECT_TRUE(ks::SaveScreenshotPNG(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a real picture compresses to more";
        return frame;
    }
    // A best run of mission 1 ridden more slowly than the autopilot rides, its line crossed `lead`
    // ticks later, so its ghost starts ahead.
    void KeepASlowerBest(std::uint32_t lead) {
        test::LevelRun& run = Open("1");
        MissionAutopilot& pilot = *run.tw.world().FindObjectOfType<MissionAutopilot>();
        AutopilotLimits slow;
        slow.topSpeed = 24.0f;
        pilot.SetCourse(*LoadCourse("1"), slow);
        RideUntil([&] { return replay()->lastRun().has_value(); }, 300.0f);
        ASSERT_TRUE(replay()->lastRun() && replay()->lastRun()->header.passed);
        RunRecord best = *replay()->lastRun();
        best.header.startLineTick += lead;
        const BestRunKeeper keeper(folder.dataDir(), LevelTuningDigest());
        ASSERT_EQ(WriteReplayFile(keeper.FileFor("1"), best), "");
    }

    ks::test::TestWorld folder;
    std::shared_ptr<ks::Window> window;
    std::unique_ptr<test::LevelRun> level;
    ks::Renderer* renderer = nullptr;
};

TEST_F(LevelReplayWindow, TheGhostAheadWithASplitAndTheResultsPlot) {
    KeepASlowerBest(100);
    {
        Open("1");
        const ks::Handle<LevelReplay> r = replay();
        ASSERT_TRUE(r->ghost->best());
        RideUntil([&] { return !r->splits->passed().empty(); });
        ASSERT_FALSE(r->splits->passed().empty());
        level->tw.Step(20, kFrame);
        EXPECT_TRUE(r->ghost->ghost.root->activeSelf());
        Shoot("level_ghost_split.png");
        // From the roadside: the ghost, see-through and without a shadow, beside the bike's.
        const ks::Handle<camSwitcher> chase = level->tw.world().FindObjectOfType<camSwitcher>();
        chase->SetEnabled(false);
        const ks::Vector3 bike = level->tw.Find("rigid_bike")->transform().position();
        const ks::Vector3 ghost = r->ghost->ghost.root->transform().position();
        const ks::Vector3 middle = (bike + ghost) * 0.5f;
        const ks::Vector3 along = (ghost - bike).normalized();
        const ks::Vector3 side{along.z, 0.0f, -along.x};
        ks::Camera& camera = *chase->backCamera;
        const float away = 4.0f + 0.6f * ks::Vector3::Distance(bike, ghost);
        camera.transform().SetPosition(middle + side * away + ks::Vector3{0.0f, 2.5f, 0.0f});
        camera.transform().LookAt(middle);
        Shoot("level_ghost.png");
    }
    // A second ride, drawn only at its end: a software renderer draws a frame slowly.
    Open("1");
    const ks::Handle<LevelReplay> r = replay();
    RideUntil([&] { return r->results->activeSelf(); });
    ASSERT_TRUE(r->results->activeSelf());
    level->tw.Step(30, kFrame);
    const ks::CapturedFrame plot = Shoot("level_results_plot.png");
    // Both lines' colours appear in the plate at the bottom left.
    int orange = 0, blue = 0;
    for (int y = plot.height * 2 / 3; y < plot.height; ++y)
        for (int x = 0; x < plot.width / 3; ++x) {
            const ks::Color c = plot.At(x, y);
            orange += c.r > 0.8f && c.g > 0.35f && c.g < 0.7f && c.b < 0.3f ? 1 : 0;
            blue += c.b > 0.8f && c.g > 0.6f && c.r < 0.5f ? 1 : 0;
        }
    EXPECT_GT(orange, 100);
    EXPECT_GT(blue, 100);

    r->WatchReplay();
    ASSERT_TRUE(r->viewer->open());
    r->viewer->Seek(900.0);
    r->viewer->SetOrbit(true);
    r->viewer->SetSpeed(0.25f);
    Shoot("level_replay_viewer.png");
    r->viewer->Close();
}

}  // namespace
}  // namespace kickstand
