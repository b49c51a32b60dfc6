#pragma once
// The input state components read during a frame: keys, mouse, touches, gamepad, named axes and
// buttons, and virtual buttons and axes that touch widgets drive. A key reads as held while the
// keyboard or a gamepad control standing in for it (KeyStandIn) holds it.
//
// Frame protocol (the main loop's input step):
//     state.BeginFrame(unscaledDt);        // forget last frame's transitions
//     for (const InputEvent& e : events) state.Apply(e);
//     state.UpdateAxes(unscaledDt);        // advance the keyboard smoothing
// A press and release inside one frame still reads as down and up in that frame. Nothing here
// allocates once every name in use has been seen (virtual button and axis entries are created on
// first use).

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_event.h"
#include "engine/input/touch.h"

namespace ks {

class InputState {
public:
    /// Mouse buttons tracked: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    static constexpr int kMouseButtonCount = 5;
    /// The share of a stick's travel read as 0, so a worn stick at rest does not steer.
    static constexpr float kGamepadDeadZone = 0.19f;
    /// The share of a trigger's pull read as 0, so a finger resting on it does not open the throttle.
    static constexpr float kTriggerDeadZone = 0.1f;
    /// "Mouse X"/"Mouse Y" per pixel of movement in a frame.
    static constexpr float kMouseAxisScale = 0.1f;

    explicit InputState(InputBindings bindings = InputBindings::Defaults());
    ~InputState();
    InputState(const InputState&) = default;
    InputState& operator=(const InputState&) = default;

    /// Replaces the button and axis table; smoothed axis values restart at 0, and keys held only by
    /// a stand-in the new table no longer has are let go.
    void SetBindings(InputBindings bindings);
    const InputBindings& bindings() const { return bindings_; }

    // Frame protocol.
    /// Starts a frame: clears the transitions of the previous one. `unscaledDt` in seconds.
    void BeginFrame(double unscaledDt);
    void Apply(const InputEvent& event);
    /// Moves each key-driven axis towards its keys' target; `dt` in seconds (unscaled).
    void UpdateAxes(float dt);

    // Keys, from the keyboard and their gamepad stand-ins.
    bool GetKey(Key key) const;
    /// Went down this frame.
    bool GetKeyDown(Key key) const;
    /// Went up this frame.
    bool GetKeyUp(Key key) const;
    /// Any key or mouse button held.
    bool anyKey() const;
    /// Any key or mouse button went down this frame.
    bool anyKeyDown() const;

    // Mouse.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Pixels from the bottom-left corner.
    Vector2 mousePosition() const { return mousePosition_; }
    /// Pointer movement this frame (pixels).
    Vector2 mouseDelta() const { return mouseDelta_; }
    /// Wheel notches this frame; y positive away from the user.
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    // Touches.
    /// Fingers down this frame, including those lifted this frame (phase Ended).
    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Gamepad.
    bool GetGamepadButton(GamepadButton button) const;
    /// An axis after its dead zone: sticks -1..1, triggers 0..1.
    float GetGamepadAxis(GamepadAxis axis) const;

    // Named axes: the bindings' axes, "Mouse X"/"Mouse Y" (also "MouseX"/"MouseY") and virtual axes.
    /// Smoothed value, -1..1; of the keys, the stick and a virtual axis of the same name, the one of
    /// largest magnitude wins. An unknown name logs an error once and reads 0.
    float GetAxis(std::string_view name) const;
    /// Like GetAxis without smoothing: -1, 0 or 1 from keys.
    float GetAxisRaw(std::string_view name) const;

    // Named buttons: the bindings' buttons and virtual buttons.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    /// Presses or releases a virtual button (a touch widget); the transition reads as down or up
    /// from now until the next BeginFrame.
    void SetVirtualButton(std::string_view name, bool pressed);
    /// Sets a virtual axis; it holds its value until set again.
    void SetVirtualAxis(std::string_view name, float value);

    bool hasFocus() const { return hasFocus_; }

private:
    struct VirtualButton {
        std::string name;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct VirtualAxis {
        std::string name;
        float value = 0.0f;
    };
    // Pressed / went down / went up flags of one kind of control.
    template <std::size_t N>
    struct Switches {
        std::bitset<N> held, down, up;
        void Press(std::size_t i);
        void Release(std::size_t i);
        void ReleaseAll();
        void ClearTransitions();
    };
    enum class Edge { Held, Down, Up };

    void On(const KeyDown& e);
    void On(const KeyUp& e);
    void On(const MouseMoved& e);
    void On(const MouseButtonDown& e);
    void On(const MouseButtonUp& e);
    void On(const MouseWheel& e);
    void On(const TouchDown& e);
    void On(const TouchMoved& e);
    void On(const TouchUp& e);
    void On(const GamepadAxisMoved& e);
    void On(const GamepadButtonDown& e);
    void On(const GamepadButtonUp& e);
    void On(const FocusLost& e);
    void On(const FocusGained& e);

    Touch* FindTouch(int fingerId);
    void ChangeTouch(Touch& touch, Vector2 position);
    float Axis(std::string_view name, bool smoothed) const;
    bool Button(std::string_view name, Edge edge) const;
    // -1, 0 or 1 from the axis' keys.
    float KeyTarget(const AxisBinding& axis) const;
    // The axis' gamepad inputs summed, -1..1.
    float GamepadTarget(const AxisBinding& axis) const;
    // Re-reads which keys the gamepad holds through stand-ins, after any gamepad change.
    void UpdateStandIns();
    // Presses or releases key `id` to match the keyboard and the stand-ins.
    void RefreshKey(std::size_t id);

    InputBindings bindings_;
    std::vector<float> axisValues_;  // smoothed, parallel to bindings_.axes

    Switches<kKeyCount + 1> keys_;  // indexed by Key::id; keyboard and stand-ins together
    std::bitset<kKeyCount + 1> keyboardHeld_;
    std::bitset<kKeyCount + 1> standInHeld_;
    std::vector<std::uint8_t> standInAxisHeld_;  // parallel to bindings_.keyStandIns, for hysteresis
    Switches<kMouseButtonCount> mouse_;
    Switches<kGamepadButtonCount> gamepadButtons_;
    std::array<float, kGamepadAxisCount> gamepadAxes_{};

    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 scrollDelta_;
    bool hasMousePosition_ = false;

    std::vector<Touch> touches_;
    std::vector<float> touchSinceChange_;  // parallel to touches_: seconds since the last change

    std::vector<VirtualButton> virtualButtons_;
    std::vector<VirtualAxis> virtualAxes_;
    bool hasFocus_ = true;
};

}  // namespace ks
