// Whether the ground's level-of-detail switches show while riding: the TestTrack ridden up the
// straight with the throttle open in a hidden 1280 x 720 window, at one quality level, every frame
// compared with the one before in the band of far ground under the horizon. Motion alone changes
// that band smoothly from frame to frame; a tile that turns coarser or finer all at once shows as a
// jump against the frames around it. Reports the largest jump at frames where a tile switched, the
// largest at frames where none did (what motion alone gives), and how many switches there were.
// For scale: drawing every tile at its coarsest level for one frame in a hundred gives jumps of 3 to
// 4 and a dozen frames over 2.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench_window.h"
#include "bike/control_hub.h"
#include "bike/my_bike.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/window.h"
#include "scenes/test_track/test_track.h"

namespace {

// Mean change per channel (0-255) between two frames in the band of far ground, leaving out the
// middle where the bike and rider stand.
double BandDifference(const ks::CapturedFrame& a, const ks::CapturedFrame& b) {
    const int top = a.height * 34 / 100, bottom = a.height * 39 / 100;
    const int bikeLeft = a.width * 40 / 100, bikeRight = a.width * 60 / 100;
    double sum = 0.0;
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (x >= bikeLeft && x < bikeRight) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + x) * 4;
            for (std::size_t k = 0; k < 3; ++k) sum += std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
            count += 3;
        }
    return count ? sum / static_cast<double>(count) : 0.0;
}

void BM_TestTrackLodPopping(benchmark::State& state) {
    const auto quality = static_cast<ks::GraphicsQuality>(state.range(0));
    state.SetLabel(ks::QualityName(quality));
    const std::shared_ptr<ks::Window> window = bench::OpenBenchWindow(state);
    if (!window) return;
    {
        ks::World world;
        ks::Renderer& renderer = world.AddSystem<ks::Renderer>(window);
        ks::QualityLevel level = ks::LoadQualityLevels()[static_cast<std::size_t>(quality)];
        level.dynamicRenderScale = false;
        renderer.SetQuality(level);
        world.AddSystem<ks::GuiSystem>();
        world.LoadSceneNow(kickstand::kTestTrackScene, kickstand::BuildTestTrack);
        ks::Handle<kickstand::MyBike> bike = world.Find("rigid_bike")->GetComponent<kickstand::MyBike>();
        const ks::TerrainRenderer* ground = world.FindObjectOfType<ks::TerrainRenderer>().get();
        world.Frame(1.0f / 60.0f);
        ks::Handle<kickstand::controlHub> hub = bike->Hub();
        std::vector<double> change;
        std::vector<bool> switched;
        std::vector<int> levels = ground->levels();
        ks::CapturedFrame previous;
        int quietFrames = 0;
        ks::Vector3 lastPosition = bike->transform().position();
        for (auto _ : state) {
            hub->Vertical = 0.9f;
            hub->restartBike = bike->crashed || bike->transform().position().z > 700.0f;
            hub->fullRestartBike = hub->restartBike;
            world.Frame(1.0f / 60.0f);
            ks::CapturedFrame frame = renderer.CaptureFrame();
            // A restart puts the bike back at the start: the frames after the jump are no ride.
            const ks::Vector3 at = bike->transform().position();
            if (hub->restartBike || ks::Vector3::Distance(at, lastPosition) > 3.0f) quietFrames = 10;
            lastPosition = at;
            if (!previous.rgba.empty() && quietFrames-- <= 0) {
                change.push_back(BandDifference(previous, frame));
                switched.push_back(ground->levels() != levels);
            }
            levels = ground->levels();
            previous = std::move(frame);
        }
        // A frame's jump: its change against the median change of the frames around it.
        double switchJump = 0.0, plainJump = 0.0;
        int switches = 0, visible = 0;
        constexpr std::size_t kAround = 6;
        for (std::size_t i = kAround; i + kAround < change.size(); ++i) {
            std::vector<double> around;
            for (std::size_t j = i - kAround; j <= i + kAround; ++j)
                if (j != i) around.push_back(change[j]);
            std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
            const double jump = change[i] / std::max(around[around.size() / 2], 0.05);
            if (switched[i]) {
                ++switches;
                if (jump > 2.0) ++visible;
                switchJump = std::max(switchJump, jump);
            } else {
                plainJump = std::max(plainJump, jump);
            }
        }
        state.counters["lod_switch_frames"] = switches;
        state.counters["max_jump_at_switch"] = switchJump;
        state.counters["switch_frames_over_2x"] = visible;
        state.counters["max_jump_elsewhere"] = plainJump;
    }
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TestTrackLodPopping)->Arg(0)->Arg(2)->Iterations(1500)->Unit(benchmark::kMillisecond);

}  // namespace
