// The chase camera and the instruments over many frames: time per frame and heap allocations per
// frame. Headless it measures their ticks alone; in a hidden window (under Xvfb where there is no
// display) the speedometer's GUI pass and drawing are included.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "allocation_counter.h"
#include "bike/control_hub.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/speedometer/dial_textures.h"
#include "rider/speedometer/my_speedometer.h"

namespace {

void BuildRide(ks::World& w) {
    ks::RenderSettings::Of(w);  // made up front: the renderer would otherwise add it mid-frame
    ks::GameObject& scenario = w.CreateObject("gameScenario");
    kickstand::controlHub& hub = scenario.AddComponent<kickstand::controlHub>();
    hub.ESPActivo = &w.CreateObject("ESP on");
    hub.ESPINActivo = &w.CreateObject("ESP off");
    hub.Vertical = 1.0f;
    w.CreateObject("rigid_bike");
    ks::GameObject& target = w.CreateObject("Camera target");
    ks::GameObject& cam = w.CreateObject("Back camera");
    kickstand::camSwitcher& chase = cam.AddComponent<kickstand::camSwitcher>();
    chase.backCamera = &cam.AddComponent<ks::Camera>();
    chase.cameraTarget = &target.transform();
    const kickstand::SpeedometerTextures t = kickstand::MakeSpeedometerTextures(256);
    kickstand::MySpeedometer& gauge = w.CreateObject("Speedometer").AddComponent<kickstand::MySpeedometer>();
    gauge.GUIDashboard = t.speedDial;
    gauge.chronoTex = t.revCounter;
    gauge.dashboardArrow = t.needle;
}

/// range(0): 0 headless, 1 in a hidden window.
void BM_ChaseCameraAndSpeedometerFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 1;
    state.SetLabel(windowed ? "window" : "headless");
    ks::Log::SetStderrEnabled(false);
    std::shared_ptr<ks::Window> window;
    if (windowed) {
        ks::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        if (std::getenv("DISPLAY")) window = ks::Window::Open(settings);
        if (!window) {
            ks::Log::SetStderrEnabled(true);
            state.SkipWithError("no display or no GL 3.3 window: run under Xvfb (DISPLAY=:N)");
            return;
        }
    }
    {
        ks::World world;
        if (window) {
            world.AddSystem<ks::Renderer>(window);
            world.AddSystem<ks::GuiSystem>();
        }
        world.LoadSceneNow("Ride", BuildRide);
        ks::Transform& target = world.Find("Camera target")->transform();
        for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);  // past the calibration wait and uploads

        float heading = 0.0f;
        const std::uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            heading += 0.7f;
            kickstand::MyBike::bikeSpeed = heading * 0.1f;
            kickstand::MyBike::EngineRPM = heading * 7.0f;
            target.SetPositionAndRotation({0, 1, heading * 0.3f}, ks::Quaternion::Euler(0, heading, 12));
            world.Frame(1.0f / 60.0f);
        }
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    }
    kickstand::MyBike::bikeSpeed = kickstand::MyBike::EngineRPM = 0.0f;
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ChaseCameraAndSpeedometerFrame)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
