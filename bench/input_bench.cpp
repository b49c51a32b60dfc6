// The per-frame input step and the name lookups components make every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_state.h"

namespace {

using namespace ks;

// A busy frame: keys, pointer, a finger, the stick, then the queries a bike and a HUD make.
void BM_InputFrame(benchmark::State& st) {
    InputState input;
    Input::SetActive(&input);
    // Found once before the loop, so the only key name looked up in the timed part is the "Left
    // Shift" query.
    const Key up = *Key::Find("Up");
    const Key right = *Key::Find("Right");
    int frame = 0;
    for (auto _ : st) {
        ++frame;
        input.BeginFrame(1.0 / 60.0);
        // Odd frames press Up and even frames release it, while Right is pressed again on each
        // frame with no release between.
        input.Apply(frame % 2 ? InputEvent{KeyDown{up}} : InputEvent{KeyUp{up}});
        input.Apply(KeyDown{right});
        // The pointer moves one unit a frame until frame 800, when it jumps from 799 back to 0.
        input.Apply(MouseMoved{{static_cast<float>(frame % 800), 300.0f}});
        input.Apply(frame % 2 ? InputEvent{TouchDown{1, {10, 10}}} : InputEvent{TouchUp{1, {12, 10}}});
        input.Apply(GamepadAxisMoved{GamepadAxis::Horizontal, 0.4f});
        // Comes after this frame's events and before the axes are read below.
        input.UpdateAxes(1.0f / 60.0f);
        Input::SetVirtualButton("Boost", frame % 3 == 0);
        float sum = Input::GetAxis("Horizontal") + Input::GetAxis("Vertical") +
                    Input::GetAxisRaw("Horizontal") + Input::GetAxis("Mouse X");
        sum += Input::GetKey(up) + Input::GetKeyDown(right) + Input::GetButton("Fire1") +
               Input::GetButtonDown("Jump") + Input::GetButton("Boost") + Input::GetKey("Left Shift");
        // Keeps the compiler from dropping the queries, whose results are otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    // The input state is a local, so the active pointer must be cleared before it is destroyed.
    Input::SetActive(nullptr);
}
BENCHMARK(BM_InputFrame);

void BM_KeyFindByName(benchmark::State& st) {
    const char* names[] = {"Up", "right shift", "X", "Keypad Enter", "Escape", "F7"};
    int i = 0;
    // The 6 must match the number of names, since a larger value would index past the array.
    for (auto _ : st) benchmark::DoNotOptimize(Key::Find(names[i++ % 6]));
}
BENCHMARK(BM_KeyFindByName);

// A long scripted ride: 1000 lines parsed, then polled at 60 frames a second.
void BM_InputScriptParseAndPoll(benchmark::State& st) {
    std::string text;
    // The last release is at 49.95 s and the last poll at 2999 / 60 = 49.98 s, so the polling
    // covers the whole ride.
    for (int i = 0; i < 500; ++i) {
        text += std::to_string(i * 0.1) + " down Right Shift # lean\n";
        text += std::to_string(i * 0.1 + 0.05) + " up Right Shift\n";
    }
    std::vector<InputEvent> events;
    // Reserved outside the timing; clear() keeps the capacity, so polls reuse this buffer.
    events.reserve(64);
    for (auto _ : st) {
        Result<InputScript> script = InputScript::Parse(text, "ride.txt");
        for (int f = 0; f < 3000; ++f) {
            events.clear();
            script->Poll(f / 60.0, events);
        }
        benchmark::DoNotOptimize(events.size());
    }
    // Each iteration parses 500 pairs of lines, hence 1000 items.
    st.SetItemsProcessed(st.iterations() * 1000);
}
BENCHMARK(BM_InputScriptParseAndPoll);

}  // namespace
