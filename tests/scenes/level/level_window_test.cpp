// The Level drawn in a real window (under Xvfb where there is no display): a T gate ahead, the lowered
// finish after the key checkpoint, the winner panel after a pass, and the plateau over the coast. The
// rides run headless and only their last frames are drawn; the pictures are saved (KS_SCREENSHOT_DIR,
// else the test's temporary folder).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "level_run.h"
#include "missions/autopilot.h"
#include "missions/finish_lift.h"
#include "missions/mission_catalogue.h"
#include "rider/cameras/cam_switcher.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

using ks::Color;
using ks::Vector3;

// Holds one window, one level and that level's renderer. A test calls Open, rides as far as it
// needs, then calls Shoot, which adds the renderer at its first call; the ride before it therefore
// costs no drawing.
class LevelWindow : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, but TearDown still runs, with both pointers
    // empty.
    void SetUp() override {
        window = ks::test::OpenTestWindow(1280, 720);
        if (!window) GTEST_SKIP() << "no window";
    }
    // The level goes first because its renderer works on the window.
    void TearDown() override {
        level.reset();
        window.reset();
    }
    // The old level is destroyed before the new one is made, which ends references from an earlier
    // Open. The renderer pointer is cleared with it, since it pointed into the old world and Shoot
    // takes null as the sign to add a new one.
    test::LevelRun& Open(const char* mission, bool autopilot) {
        level.reset();
        renderer = nullptr;
        level = std::make_unique<test::LevelRun>(mission, autopilot);
        return *level;
    }
    // Needs an open level. The steps come after the renderer is added, so these frames are drawn
    // and there is a picture to capture.
    ks::CapturedFrame Shoot(const char* file, int frames = 2) {
        if (!renderer) {
            renderer = &level->tw.world().AddSystem<ks::Renderer>(window);
            level->tw.world().AddSystem<ks::GuiSystem>();
        }
        level->tw.Step(frames, 1.0f / 60.0f);
        const ks::CapturedFrame frame = renderer->CaptureFrame();
        const std::string path = ks::test::ScreenshotPath(file);
        EXPECT_TRUE(ks::SaveScreenshotPNG(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a real picture compresses to more";
        return frame;
    }
    // Stops at the condition or after maxSeconds of simulated time, 7200 steps by default, and
    // does not tell which; the caller has to check the outcome.
    void RideUntil(const std::function<bool()>& done, float maxSeconds = 120.0f) {
        for (float t = 0.0f; !done() && t < maxSeconds; t += 1.0f / 60.0f) level->tw.Step(1, 1.0f / 60.0f);
    }
    // Pixels of the picture's band between these heights (fractions from the top) that pass the test.
    static int Count(const ks::CapturedFrame& f, float top, float bottom, bool (*test)(Color)) {
        int n = 0;
        // Looks at every second pixel both ways, about a quarter of the band. For 1280 by 720 the
        // band from 0.2 to 0.6 gives 144 rows of 640 samples, 92160 in all, so a limit of 40
        // stands for roughly 160 real pixels.
        for (int y = static_cast<int>(top * f.height); y < static_cast<int>(bottom * f.height); y += 2)
            for (int x = 0; x < f.width; x += 2) n += test(f.At(x, y)) ? 1 : 0;
        return n;
    }

    std::shared_ptr<ks::Window> window;
    std::unique_ptr<test::LevelRun> level;
    // Owned by the level's world, and null until the first Shoot after an Open.
    ks::Renderer* renderer = nullptr;
};

TEST_F(LevelWindow, AGateAheadAndTheFinishLoweredAfterTheKeyCheckpoint) {
    // Two rides, each drawn only at its end: a software renderer draws a frame slowly.
    {
        test::LevelRun& run = Open("T1", true);
        const ks::Handle<MissionAutopilot> pilot = run.tw.world().FindObjectOfType<MissionAutopilot>();
        RideUntil([&] { return pilot->progress() > 300.0f; });
        const ks::CapturedFrame gate = Shoot("level_t1_gate.png");
        const ks::RendererStats& cost = renderer->stats();
        std::printf("riding T1: %d draw calls, %d triangles, %d renderers culled\n", cost.drawCalls,
                    cost.triangles, cost.culledRenderers);
        // Strong red, middling green and little blue together pick out orange; dropping one of the
        // limits would let in red, yellow or pale surfaces.
        EXPECT_GT(Count(gate, 0.2f, 0.6f,
                        [](Color c) { return c.r > 0.7f && c.g > 0.25f && c.g < 0.6f && c.b < 0.25f; }),
                  40)
            << "an orange gate ahead";
    }
    const missions::Mission& t1 = *missions::FindMission("T1");
    test::LevelRun& run = Open("T1", true);
    const ks::Handle<MissionAutopilot> pilot = run.tw.world().FindObjectOfType<MissionAutopilot>();
    // The stored flag turns 1 at the key checkpoint. The finish needs time to come down after
    // that, so the ride goes on for 12 more units of progress before its height is read.
    RideUntil([&] { return run.tw.prefs().GetInt(t1.finishOpen) == 1; });
    const float keyAt = pilot->progress();
    RideUntil([&] { return pilot->progress() > keyAt + 12.0f; });
    const ks::Handle<ks::GameObject> finish = run.tw.Find(t1.finish);
    ASSERT_TRUE(finish);
    EXPECT_NEAR(finish->transform().position().y, missions::LiftPositionsOf(1).low.y, 0.01f) << "lowered";
    Shoot("level_t1_finish_lowered.png");
}

TEST_F(LevelWindow, TheWinnerPanelAfterAPass) {
    test::LevelRun& run = Open("1", true);
    // The whole ride runs undrawn, and the panel must still be up when it ends for the picture to
    // show it.
    run.RideToTheEnd();
    const ks::Handle<ks::GameObject> panel = run.tw.Find("PanelGanador");
    ASSERT_TRUE(panel) << "the winner panel is shown";
    const ks::CapturedFrame f = Shoot("level_winner_panel.png");
    EXPECT_GT(Count(f, 0.3f, 0.5f, [](Color c) { return c.g > 0.8f && c.r < 0.6f && c.b < 0.6f; }), 50)
        << "the green title";
}

TEST_F(LevelWindow, ThePlateauOverTheCoast) {
    test::LevelRun& run = Open(nullptr, false);
    ks::Handle<camSwitcher> chase = run.tw.world().FindObjectOfType<camSwitcher>();
    // Enabled, the switcher could move the camera back during the frames that Shoot steps, and the
    // fixed view set below would be lost.
    chase->SetEnabled(false);
    ks::Camera& camera = *chase->backCamera;
    camera.transform().SetPosition({450.0f, 62.0f, 100.0f});
    camera.transform().LookAt({520.0f, 0.0f, 640.0f});
    const ks::CapturedFrame f = Shoot("level_plateau_over_coast.png");
    // The top 0.3 of the picture gives 69120 samples at 1280 by 720, so 2000 is about 3 percent:
    // enough to prove that sky is there without tying the test to the exact view.
    EXPECT_GT(Count(f, 0.0f, 0.3f, [](Color c) { return c.b > c.g && c.b > 0.6f; }), 2000) << "sky above";
    EXPECT_GT(Count(f, 0.6f, 1.0f, [](Color c) { return c.g > c.r && c.g > c.b; }), 2000) << "ground below";
}

}  // namespace
}  // namespace kickstand
