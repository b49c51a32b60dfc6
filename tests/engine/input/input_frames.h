#pragma once
// A fixture that runs input frames the way the main loop does and speaks in keys by name.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "engine/input/input_state.h"

namespace ks {

class InputFrames : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    /// One frame: begin, apply these events, advance the axes.
    void Frame(std::initializer_list<InputEvent> events = {}, float dt = kDt) {
        state.BeginFrame(dt);
        for (const InputEvent& e : events) state.Apply(e);
        state.UpdateAxes(dt);
    }
    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) Frame({}, dt);
    }

    static Key K(std::string_view name) {
        const std::optional<Key> key = Key::Find(name);
        EXPECT_TRUE(key.has_value()) << name;
        return key.value_or(Key{});
    }
    static KeyDown Press(std::string_view name) { return KeyDown{K(name)}; }
    static KeyUp Release(std::string_view name) { return KeyUp{K(name)}; }

    InputState state;
};

}  // namespace ks
