/*
 * Checks the static Input facade against the InputState behind it: calls go to the state given to
 * SetActive, and with none active the reads are neutral and the setters have no effect. The active
 * pointer is static and outlives a single test, so each test sets it before using the facade.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_state.h"

namespace ks {
namespace {

TEST(InputFacade, WithNoActiveStateEverythingIsNeutral) {
    Input::SetActive(nullptr);
    Input::SetVirtualButton("Boost", true);
    Input::SetVirtualAxis("Steer", 1.0f);
    EXPECT_FALSE(Input::GetKey("Up"));
    EXPECT_FALSE(Input::GetButton("Boost"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
}

TEST(InputFacade, ForwardsToTheActiveStateUntilItIsDestroyed) {
    auto state = std::make_unique<InputState>();
    Input::SetActive(state.get());
    state->BeginFrame(0.02);
    state->Apply(KeyDown{*Key::Find("Right Shift")});
    state->Apply(MouseMoved{{4, 8}});
    state->UpdateAxes(0.02f);
    Input::SetVirtualButton("Boost", true);

    EXPECT_TRUE(Input::GetKey("right shift")) << "names are case-insensitive";
    EXPECT_TRUE(Input::GetKeyDown(*Key::Find("Right Shift")));
    EXPECT_TRUE(Input::GetButtonDown("Boost"));
    EXPECT_TRUE(state->GetButton("Boost")) << "the facade's setter reached the state";
    EXPECT_EQ(Input::mousePosition(), Vector2(4, 8));

    // The facade does not own the state, so destroying it must clear the active pointer. Right
    // Shift was still held, so the false below shows that the old state is no longer read.
    state.reset();
    EXPECT_EQ(Input::Active(), nullptr) << "a destroyed state leaves no dangling facade";
    EXPECT_FALSE(Input::GetKey("Right Shift"));
}

}  // namespace
}  // namespace ks
