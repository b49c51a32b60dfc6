// The MissionLab drawn in a real window (under Xvfb on machines without a display): a running time on
// the board, mission 1's winner panel, the stop zone of mission 6 ahead, T3's gates and its result with
// ticks and best, and a cone hit. Each ride runs headless; only its last frames are drawn. Pictures go
// to KS_SCREENSHOT_DIR, else the test's temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/gui/gui_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "lab_ride.h"
#include "missions/course_pieces.h"
#include "missions/finish_lift.h"
#include "missions/scored_finish.h"
#include "scenes/mission_lab/lab_course.h"
#include "scenes/mission_lab/lab_layout.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

namespace m = missions;
using ks::Color;
using ks::Vector3;
using test::LabRide;

class MissionLabWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = ks::test::OpenTestWindow(1280, 720);
        if (!window) return;
        lab = std::make_unique<LabRide>();
    }
    void TearDown() override {
        lab.reset();  // the renderer frees its GL objects while the window is still open
        window.reset();
    }
    ks::CapturedFrame Shoot(const char* file, int frames = 3) {
        if (!renderer) {
            renderer = &lab->tw.world().AddSystem<ks::Renderer>(window);
            lab->tw.world().AddSystem<ks::GuiSystem>();
        }
        lab->tw.Step(frames, 1.0f / 60.0f);
        const ks::CapturedFrame frame = renderer->CaptureFrame();
        const std::string path = ks::test::ScreenshotPath(file);
        EXPECT_TRUE(ks::SaveScreenshotPNG(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a real picture compresses to more";
        return frame;
    }
    /// Pixels of this colour family in a box of the picture (fractions of its size).
    template <class Pred>
    static int Count(const ks::CapturedFrame& f, float x0, float y0, float x1, float y1, Pred is) {
        int n = 0;
        for (int y = static_cast<int>(y0 * f.height); y < static_cast<int>(y1 * f.height); y += 2)
            for (int x = static_cast<int>(x0 * f.width); x < static_cast<int>(x1 * f.width); x += 2)
                if (is(f.At(x, y))) ++n;
        return n;
    }
    static bool Green(Color c) { return c.g > 0.7f && c.r < 0.5f && c.b < 0.6f; }
    static bool Gold(Color c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.4f; }
    static bool Red(Color c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.45f; }

    /// Crosses T3's line and passes every gate, so the finish is down; the run time is then set.
    void RideT3Gates() {
        lab->Teleport(lab::kLineT3 + Vector3{0, 1, 0}, 90);
        lab->tw.Step(2);
        for (const GatePlacement& g : T3Gates()) {
            lab->Teleport(g.position + Vector3{0, 1, 0}, g.yaw);
            lab->tw.Step(2);
        }
        lab->tw.Step(6);
    }

    std::shared_ptr<ks::Window> window;
    std::unique_ptr<LabRide> lab;
    ks::Renderer* renderer = nullptr;
};

TEST_F(MissionLabWindow, ARunningTimeThenTheWinnerPanel) {
    if (!window) return;
    lab->tw.Press("Up");
    lab->Ride(5.5f);
    ks::Handle<m::Crono> timer = lab->TimerOf<m::Crono>(1);
    ASSERT_EQ(timer->StartCronoB, 1) << "mission 1 is running";
    EXPECT_EQ(timer->TextTime->text.front(), ' ');
    Shoot("missionlab_running.png");
    lab->Ride(3.6f);
    ASSERT_TRUE(lab->FinishOf<m::Meta1>(1)->PanelGanador->activeSelf());
    const ks::CapturedFrame f = Shoot("missionlab_winner.png");
    EXPECT_GT(Count(f, 0.3f, 0.25f, 0.7f, 0.35f, Green), 100) << "the panel's green title";
}

TEST_F(MissionLabWindow, TheStopZoneAhead) {
    if (!window) return;
    lab->Teleport(lab::kLine6 + Vector3{0, 1, 1}, 180);
    lab->tw.Step(2);
    const Vector3 zone = m::FinishVariantOf(6).stopZone->low;
    lab->Teleport({zone.x, lab::kFlatTop + 1, zone.z + 30}, 180, 9.0f);
    lab->tw.Press("Up");
    lab->Ride(1.2f);
    lab->tw.Release("Up");
    lab->Ride(0.6f);
    ASSERT_EQ(lab->TimerOf<m::Crono6>(6)->StartCronoB, 1);
    const ks::CapturedFrame f = Shoot("missionlab_stop_zone.png");
    EXPECT_GT(Count(f, 0.25f, 0.3f, 0.75f, 0.75f, Gold), 100) << "the painted zone and its posts";
}

TEST_F(MissionLabWindow, T3GatesAndItsResultWithTicksAndBest) {
    if (!window) return;
    lab->Teleport(lab::kLineT3 + Vector3{-3, 1, 0}, 90, 6.0f);
    lab->Ride(0.8f);
    Shoot("missionlab_t3_gates.png");

    ks::Handle<m::Meta19> t3 = lab->FinishOf<m::Meta19>(19);
    RideT3Gates();
    lab->TimerOf<m::Crono19>(19)->Tiempo = t3->TiempoABatir[0] + 2.37f;
    lab->tw.Step(1, 0.0f);
    lab->Teleport(m::LiftPositionsOf(3).low + Vector3{0, -2, 0}, 270);
    lab->tw.Step(2);
    ASSERT_TRUE(t3->PanelMeta->activeSelf());
    const ks::CapturedFrame f = Shoot("missionlab_t3_result.png", 10);
    EXPECT_GT(Count(f, 0.3f, 0.2f, 0.7f, 0.8f, Green), 100) << "two objectives ticked";
    EXPECT_GT(Count(f, 0.3f, 0.2f, 0.7f, 0.8f, Gold), 100) << "the best time";
}

TEST_F(MissionLabWindow, AConeHit) {
    if (!window) return;
    lab->Teleport(lab::kFirstCone + Vector3{-1.6f, 1, -10}, 0, 8.0f);
    lab->tw.Press("Up");
    lab->Ride(1.6f);
    ASSERT_TRUE(lab->tw.world().FindObjectOfType<m::ColisionCono>()->PanelColision->activeSelf());
    const ks::CapturedFrame f = Shoot("missionlab_cone_hit.png");
    EXPECT_GT(Count(f, 0.3f, 0.3f, 0.7f, 0.45f, Red), 50) << "the panel's title";
}

}  // namespace
}  // namespace kickstand
