// Routing pointers through a busy interface: 500 widgets (panels of buttons and labels) and ten
// fingers pressing, dragging and lifting every frame. The frame's budget is 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace ks;

// The anchor and pivot are both (0, 0), so r reads as an offset from the parent's own corner plus
// a plain size. Rects of nested widgets are therefore relative to their parent, not to the screen.
GameObject& Widget(World& w, Transform& parent, const std::string& name, Rect r) {
    GameObject& o = w.CreateObject(name, &parent);
    RectTransform& t = o.AddComponent<RectTransform>();
    t.SetAnchor({0, 0});
    t.pivot = {0, 0};
    t.anchoredPosition = r.position();
    t.sizeDelta = r.size();
    return o;
}

void BM_PointerRouting500Widgets10Pointers(benchmark::State& st) {
    Screen::SetSize(1920, 1080);
    World world;
    int clicks = 0;
    world.LoadSceneNow("Bench", [&](World& w) {
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        // 50 panels of 4 buttons with a label each and one bare image: 50 * (1 + 4 * 2 + 1) = 500.
        for (int p = 0; p < 50; ++p) {
            // Ten columns by five rows: panel 23 is column 3, row 2, at (570, 420). The last panel
            // ends at (1890, 1040), so the whole grid fits the 1920 x 1080 screen set above.
            const float x = static_cast<float>(p % 10) * 190.0f, y = static_cast<float>(p / 10) * 210.0f;
            GameObject& panel = Widget(w, canvas.transform(), "Panel" + std::to_string(p), {x, y, 180, 200});
            panel.AddComponent<Image>();
            for (int b = 0; b < 4; ++b) {
                GameObject& button =
                    Widget(w, panel.transform(), "Button", {10, 10 + static_cast<float>(b) * 45.0f, 160, 40});
                button.AddComponent<Image>();
                button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
                GameObject& label = Widget(w, button.transform(), "Label", {0, 0, 160, 40});
                label.AddComponent<Text>().text = "Play";
                // The label covers its whole button, so it is kept out of hit testing and leaves
                // the button's own image to take the pointer.
                label.GetComponent<Text>()->raycastTarget = false;
            }
            Widget(w, panel.transform(), "Badge", {150, 170, 20, 20}).AddComponent<Image>();
        }
    });
    UiSystem& ui = world.System<UiSystem>();
    // Allocated before the count is taken and reused each frame, so the samples add nothing to
    // allocs/frame.
    std::vector<PointerSample> samples(10);
    long long frame = 0;
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : st) {
        ++frame;
        for (int i = 0; i < 10; ++i) {
            // Each finger presses, drags for a few frames and lifts, out of step with the others.
            const long long phase = (frame + i * 3) % 8;
            PointerSample& s = samples[static_cast<std::size_t>(i)];
            s.pointerId = i;
            // The drag moves 4 units per phase, 28 from press to lift: finger 3 goes from x 640 to
            // 668 at y 660.
            s.position = {static_cast<float>(100 + i * 180 + phase * 4),
                          static_cast<float>(30 + (i % 5) * 210)};
            // One press and one lift per eight frames. Fingers 0 and 8 share a phase, as do 1 and
            // 9, so at most two press in the same frame.
            s.pressed = phase == 0;
            s.released = phase == 7;
        }
        // Route is called directly, without World::Frame, and its time comes from the frame number
        // (frame 30 is 0.5 s), not from the clock.
        ui.Route(world, samples, static_cast<double>(frame) / 60.0);
    }
    st.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frame));
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_PointerRouting500Widgets10Pointers)->Unit(benchmark::kMicrosecond);

}  // namespace
