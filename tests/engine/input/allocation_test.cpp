// The input step runs every frame: once every name in use has been seen it must not allocate.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_state.h"
#include "support/allocation_count.h"

namespace ks {
namespace {

using test::AllocationCount;

TEST(InputAllocations, SteadyStateFramesAllocateNothing) {
    Result<InputScript> script =
        InputScript::Parse("0 down Up\n0.5 down Right Shift\n1 up Up\n1.5 up Right Shift\n");
    ASSERT_TRUE(script.ok());
    InputState state;
    Input::SetActive(&state);
    std::vector<InputEvent> events;
    events.reserve(16);
    const Key up = *Key::Find("Up");

    float sink = 0.0f;
    const auto frame = [&](int i) {
        events.clear();
        script->Poll(i * 0.02, events);
        events.push_back(MouseMoved{{static_cast<float>(i), 10.0f}});
        events.push_back(i % 2 ? InputEvent{TouchDown{1, {1, 1}}} : InputEvent{TouchUp{1, {2, 2}}});
        events.push_back(GamepadAxisMoved{GamepadAxis::LeftX, 0.5f});
        // Triggers, a stick and a button that stand in for keys, pressed and let go.
        events.push_back(GamepadAxisMoved{GamepadAxis::RightTrigger, (i % 10) * 0.1f});
        events.push_back(GamepadAxisMoved{GamepadAxis::RightY, i % 3 ? 1.0f : -1.0f});
        events.push_back(i % 2 ? InputEvent{GamepadButtonDown{GamepadButton::A}}
                               : InputEvent{GamepadButtonUp{GamepadButton::A}});
        state.BeginFrame(0.02);
        for (const InputEvent& e : events) state.Apply(e);
        state.UpdateAxes(0.02f);
        Input::SetVirtualButton("Boost", i % 2 == 0);
        Input::SetVirtualAxis("Steer", 0.3f);
        sink += Input::GetAxis("Horizontal") + Input::GetAxisRaw("Vertical") + Input::GetAxis("Mouse X") +
                Input::GetAxis("Steer");
        sink += Input::GetKey("right shift") + Input::GetKeyDown(up) + Input::GetButton("Fire1") +
                Input::GetButtonDown("Boost") + static_cast<float>(Input::touchCount()) +
                Input::GetKeyDown("2") + Input::GetKey("F");
    };
    frame(0);  // first use of each name creates its entry
    frame(1);

    AllocationCount count;
    for (int i = 2; i < 120; ++i) frame(i);
    EXPECT_EQ(count.count(), 0);
    Input::SetActive(nullptr);
    EXPECT_NE(sink, 0.0f);
}

}  // namespace
}  // namespace ks
