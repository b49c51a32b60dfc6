#include "engine/input/input_state.h"

#include <algorithm>
#include <utility>

#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/input/log_once.h"
#include "engine/input/mouse_grab.h"

namespace ks {

namespace {

// Fingers on a phone screen; more only grows the list once.
constexpr std::size_t kTypicalTouches = 10;

// The entry called `name` in a list of named entries, or nullptr; const follows the list.
template <class List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front()) {
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Compares sizes without the sign but returns the signed value: 0.4 and -0.7 give -0.7. On a tie
// the first argument wins.
float Larger(float a, float b) {
    return Mathf::Abs(b) > Mathf::Abs(a) ? b : a;
}

// With a dead zone of 0.2, an input of 0.1 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 gives
// 1. The output grows from 0 at the edge of the zone instead of jumping to 0.2. The dead zone must
// be below 1, or the division fails.
float ApplyDeadZone(float v, float deadZone) {
    const float magnitude = Mathf::Abs(v);
    if (magnitude < deadZone) return 0.0f;
    // Rescaled so the stick still reaches 1 at full travel.
    return Mathf::Sign(v) * Mathf::Min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
}

}  // namespace

// Press and Release record an edge only on a real change. A tap that starts and ends within one
// frame leaves held clear but both down and up set, so the frame still sees it.
template <std::size_t N>
void InputState::Switches<N>::Press(std::size_t i) {
    if (held[i]) return;  // key repeat
    held.set(i);
    down.set(i);
}

template <std::size_t N>
void InputState::Switches<N>::Release(std::size_t i) {
    if (!held[i]) return;
    held.reset(i);
    up.set(i);
}

template <std::size_t N>
void InputState::Switches<N>::ReleaseAll() {
    // Merged rather than assigned, so releases already recorded in this frame are kept.
    up |= held;
    held.reset();
}

template <std::size_t N>
void InputState::Switches<N>::ClearTransitions() {
    down.reset();
    up.reset();
}

InputState::InputState(InputBindings bindings) {
    SetBindings(std::move(bindings));
    touches_.reserve(kTypicalTouches);
    touchSinceChange_.reserve(kTypicalTouches);
}

InputState::~InputState() {
    // Never leave the facade pointing at a dead state.
    if (Input::Active() == this) Input::SetActive(nullptr);
}

void InputState::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    axisValues_.assign(bindings_.axes.size(), 0.0f);
    standInAxisHeld_.assign(bindings_.keyStandIns.size(), 0);
    UpdateStandIns();
}

void InputState::BeginFrame(double unscaledDt) {
    keys_.ClearTransitions();
    mouse_.ClearTransitions();
    gamepadButtons_.ClearTransitions();
    for (VirtualButton& b : virtualButtons_) b.down = b.up = false;
    mouseDelta_ = {};
    scrollDelta_ = {};

    // Closes the gaps left by ended touches in place, moving both parallel arrays in step. With
    // touches A, B (ended) and C, C moves to index 1 along with its timer. An ended touch is
    // therefore visible for the rest of the frame it ended in and is gone after this.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].phase == TouchPhase::Ended) continue;
        touches_[kept] = touches_[i];
        touches_[kept].phase = TouchPhase::Stationary;
        touches_[kept].deltaPosition = {};
        touchSinceChange_[kept] = touchSinceChange_[i] + static_cast<float>(unscaledDt);
        ++kept;
    }
    touches_.resize(kept);
    touchSinceChange_.resize(kept);
}

void InputState::Apply(const InputEvent& event) {
    std::visit([this](const auto& e) { On(e); }, event);
}

float InputState::KeyTarget(const AxisBinding& axis) const {
    const auto anyHeld = [this](const std::vector<Key>& keys) {
        for (Key k : keys)
            if (GetKey(k)) return true;
        return false;
    };
    // Both directions held cancel out, like a player pressing both arrows.
    return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

// Inputs add up before the clamp: 0.8 and 0.7 give 1, while 0.8 and -0.8 cancel out.
float InputState::GamepadTarget(const AxisBinding& axis) const {
    float sum = 0.0f;
    for (const GamepadAxisInput& in : axis.gamepadAxes) {
        const float v = GetGamepadAxis(in.axis);
        sum += in.inverted ? -v : v;
    }
    return Mathf::Clamp(sum, -1.0f, 1.0f);
}

// Smooths only the key part of each axis; Axis reads the gamepad directly. Without a direction the
// value falls back to 0 at gravity per second, otherwise it moves to the target at sensitivity per
// second. With a sensitivity of 3 and a dt of 0.1, a fresh press goes from 0 to 0.3 in the first
// frame.
void InputState::UpdateAxes(float dt) {
    for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
        const AxisBinding& axis = bindings_.axes[i];
        float& value = axisValues_[i];
        const float target = KeyTarget(axis);
        if (target == 0.0f) {
            value = Mathf::MoveTowards(value, 0.0f, axis.gravity * dt);
            continue;
        }
        // A reversal starts from 0 instead of first working off the old direction: at -0.6 with
        // target 1, the value is set to 0 and takes its first step up in the same call.
        if (axis.snap && value != 0.0f && Mathf::Sign(value) != Mathf::Sign(target)) value = 0.0f;
        value = Mathf::MoveTowards(value, target, axis.sensitivity * dt);
    }
}

// Keys ---------------------------------------------------------------------------------------------

bool InputState::GetKey(Key key) const {
    return key.id <= kKeyCount && keys_.held[key.id];
}
bool InputState::GetKeyDown(Key key) const {
    return key.id <= kKeyCount && keys_.down[key.id];
}
bool InputState::GetKeyUp(Key key) const {
    return key.id <= kKeyCount && keys_.up[key.id];
}
bool InputState::anyKey() const {
    return keys_.held.any() || mouse_.held.any();
}
bool InputState::anyKeyDown() const {
    return keys_.down.any() || mouse_.down.any();
}

void InputState::RefreshKey(std::size_t id) {
    // Press and Release ignore no-change, so a second holder neither presses again nor lets go.
    if (keyboardHeld_[id] || standInHeld_[id]) {
        keys_.Press(id);
    } else {
        keys_.Release(id);
    }
}

void InputState::On(const KeyDown& e) {
    if (!e.key.valid() || e.key.id > kKeyCount) return;
    keyboardHeld_.set(e.key.id);
    RefreshKey(e.key.id);
}
void InputState::On(const KeyUp& e) {
    if (!e.key.valid() || e.key.id > kKeyCount) return;
    keyboardHeld_.reset(e.key.id);
    RefreshKey(e.key.id);
}

// Mouse --------------------------------------------------------------------------------------------

namespace {
// Shared by the queries and the event handlers, because the number is used directly as an index
// into the switch sets.
bool IsMouseButton(int b) {
    return b >= 0 && b < InputState::kMouseButtonCount;
}
}  // namespace

bool InputState::GetMouseButton(int b) const {
    return IsMouseButton(b) && mouse_.held[b];
}
bool InputState::GetMouseButtonDown(int b) const {
    return IsMouseButton(b) && mouse_.down[b];
}
bool InputState::GetMouseButtonUp(int b) const {
    return IsMouseButton(b) && mouse_.up[b];
}

void InputState::On(const MouseMoved& e) {
    // The first position known gives no movement: the pointer did not travel from (0, 0). A grabbed
    // mouse reports its own motion: its position is held in the window.
    if (e.relative) {
        mouseDelta_ += e.motion;
    } else if (hasMousePosition_) {
        mouseDelta_ += e.position - mousePosition_;
    }
    // Stored for relative motion too, so the first absolute move after a grab is measured from the
    // latest position and not from where the grab began.
    mousePosition_ = e.position;
    hasMousePosition_ = true;
}
void InputState::On(const MouseButtonDown& e) {
    if (IsMouseButton(e.button)) mouse_.Press(e.button);
}
void InputState::On(const MouseButtonUp& e) {
    if (IsMouseButton(e.button)) mouse_.Release(e.button);
}
void InputState::On(const MouseWheel& e) {
    scrollDelta_ += e.delta;
}

// Touches ------------------------------------------------------------------------------------------

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::ChangeTouch(Touch& touch, Vector2 position) {
    // The timer is found by the touch's position in the list, so the reference must point into
    // touches_ and not at a copy.
    const std::size_t i = static_cast<std::size_t>(&touch - touches_.data());
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // Several events in one frame are one change: time is only known per frame.
    if (touchSinceChange_[i] > 0.0f) touch.deltaTime = touchSinceChange_[i];
    // The timer restarts with each change, and BeginFrame adds the frame times. A finger that
    // rests for two frames of 0.016 s and then moves gets a deltaTime of 0.032; a second move in
    // that frame finds 0 here and leaves the value alone.
    touchSinceChange_[i] = 0.0f;
}

void InputState::On(const TouchDown& e) {
    if (Touch* t = FindTouch(e.fingerId)) {
        // Its lift was lost: start it again here.
        *t = Touch{e.fingerId, e.position, {}, 0.0f, TouchPhase::Began};
        touchSinceChange_[static_cast<std::size_t>(t - touches_.data())] = 0.0f;
        return;
    }
    touches_.push_back(Touch{e.fingerId, e.position, {}, 0.0f, TouchPhase::Began});
    touchSinceChange_.push_back(0.0f);
}

void InputState::On(const TouchMoved& e) {
    Touch* t = FindTouch(e.fingerId);
    if (t == nullptr) {
        On(TouchDown{e.fingerId, e.position});  // its down was lost (focus came back mid-touch)
        return;
    }
    ChangeTouch(*t, e.position);
    // A touch that began in this frame keeps Began even if it also moved, so the start is not
    // hidden from code that checks once a frame.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

void InputState::On(const TouchUp& e) {
    // A lift for a finger that is not in the list is ignored. A known one stays listed as Ended
    // until the next BeginFrame.
    if (Touch* t = FindTouch(e.fingerId)) {
        ChangeTouch(*t, e.position);
        t->phase = TouchPhase::Ended;
    }
}

// Gamepad ------------------------------------------------------------------------------------------

bool InputState::GetGamepadButton(GamepadButton b) const {
    return gamepadButtons_.held[static_cast<int>(b)];
}
float InputState::GetGamepadAxis(GamepadAxis a) const {
    return gamepadAxes_[static_cast<int>(a)];
}

// Rebuilds the set of keys held by the gamepad from scratch. Entries for the same key add up,
// since each one can only set the bit, so the key stays held while at least one of them is active.
void InputState::UpdateStandIns() {
    const std::bitset<kKeyCount + 1> before = standInHeld_;
    standInHeld_.reset();
    for (std::size_t i = 0; i < bindings_.keyStandIns.size(); ++i) {
        const KeyStandIn& s = bindings_.keyStandIns[i];
        if (!s.key.valid() || s.key.id > kKeyCount) continue;
        bool held = false;
        for (GamepadButton b : s.buttons) held = held || GetGamepadButton(b);
        // Past the threshold to press, back below it by the hysteresis to let go.
        // (A low threshold keeps half of itself, so a stick at rest always lets go.)
        const float release = s.threshold - Mathf::Min(kStandInHysteresis, s.threshold * 0.5f);
        // The point depends on this entry's last state, so a stick hovering around the threshold
        // does not press and release over and over. For a threshold of 0.1, the release point is
        // never lower than 0.05.
        const float point = standInAxisHeld_[i] ? release : s.threshold;
        bool axisHeld = false;
        for (const GamepadAxisInput& in : s.axes) {
            const float v = GetGamepadAxis(in.axis);
            axisHeld = axisHeld || (in.inverted ? -v : v) >= point;
        }
        standInAxisHeld_[i] = axisHeld;
        if (held || axisHeld) standInHeld_.set(s.key.id);
    }
    const std::bitset<kKeyCount + 1> changed = before ^ standInHeld_;
    if (changed.none()) return;
    for (std::size_t id = 1; id <= kKeyCount; ++id)
        if (changed[id]) RefreshKey(id);
}

void InputState::On(const GamepadAxisMoved& e) {
    const int i = static_cast<int>(e.axis);
    if (i < 0 || i >= kGamepadAxisCount) return;
    // Clamping comes first, so a device value slightly out of range counts as full travel, and a
    // negative trigger value counts as 0.
    const float value = IsTrigger(e.axis)
                            ? ApplyDeadZone(Mathf::Clamp(e.value, 0.0f, 1.0f), kTriggerDeadZone)
                            : ApplyDeadZone(Mathf::Clamp(e.value, -1.0f, 1.0f), kGamepadDeadZone);
    // A resting stick's noise inside the dead zone changes nothing.
    if (value == gamepadAxes_[i]) return;
    gamepadAxes_[i] = value;
    UpdateStandIns();
}
void InputState::On(const GamepadButtonDown& e) {
    if (static_cast<int>(e.button) >= kGamepadButtonCount) return;
    gamepadButtons_.Press(static_cast<int>(e.button));
    UpdateStandIns();
}
void InputState::On(const GamepadButtonUp& e) {
    if (static_cast<int>(e.button) >= kGamepadButtonCount) return;
    gamepadButtons_.Release(static_cast<int>(e.button));
    UpdateStandIns();
}

// Focus --------------------------------------------------------------------------------------------

void InputState::On(const FocusLost&) {
    // Keys released while the window was away never reach us; release everything now so nothing
    // stays stuck, and report it as an up so holders see the release.
    keys_.ReleaseAll();
    // Both holder sets must be emptied along with keys_. A bit left behind would make the next
    // RefreshKey for that key press it again with nobody holding it.
    keyboardHeld_.reset();
    standInHeld_.reset();
    std::fill(standInAxisHeld_.begin(), standInAxisHeld_.end(), std::uint8_t{0});
    mouse_.ReleaseAll();
    gamepadButtons_.ReleaseAll();
    // Axes read 0 until the next axis event arrives.
    gamepadAxes_.fill(0.0f);
    // The next BeginFrame drops these touches; if the finger is still down after that, its next
    // move starts a new touch.
    for (Touch& t : touches_) t.phase = TouchPhase::Ended;
    hasFocus_ = false;
    MouseGrab::OnFocusLost();  // a grabbed mouse goes back to the desktop
}
void InputState::On(const FocusGained&) {
    hasFocus_ = true;
}

// Named axes and buttons ---------------------------------------------------------------------------

float InputState::Axis(std::string_view name, bool smoothed) const {
    bool known = false;
    float value = 0.0f;
    for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
        const AxisBinding& axis = bindings_.axes[i];
        if (axis.name != name) continue;
        known = true;
        // Smoothing affects the keys only. The gamepad value below is used as it is in both modes,
        // and the source furthest from 0 wins.
        if (smoothed) {
            value = Larger(value, axisValues_[i]);
        } else {
            value = Larger(value, KeyTarget(axis));
        }
        if (!axis.gamepadAxes.empty()) value = Larger(value, GamepadTarget(axis));
        // The first binding with this name decides; later ones with the same name are not read.
        break;
    }
    // Mouse motion is not clamped, so a fast movement can take the result beyond 1. These names
    // work without a binding.
    if (name == "Mouse X" || name == "MouseX") {
        known = true;
        value = Larger(value, mouseDelta_.x * kMouseAxisScale);
    } else if (name == "Mouse Y" || name == "MouseY") {
        known = true;
        value = Larger(value, mouseDelta_.y * kMouseAxisScale);
    }
    if (const VirtualAxis* v = FindNamed(virtualAxes_, name)) {
        known = true;
        value = Larger(value, v->value);
    }
    if (!known) LogErrorOnce("input: no axis named '" + std::string(name) + "'");
    return value;
}

float InputState::GetAxis(std::string_view name) const {
    return Axis(name, true);
}
float InputState::GetAxisRaw(std::string_view name) const {
    return Axis(name, false);
}

bool InputState::Button(std::string_view name, Edge edge) const {
    // Picks the set that matches the edge, so one pass over the sources serves all three queries.
    // Each source is tested by itself: with two keys on a button, pressing the second while the
    // first is held gives another down.
    const auto pick = [edge](const auto& switches, std::size_t i) {
        return edge == Edge::Held ? switches.held[i] : edge == Edge::Down ? switches.down[i] : switches.up[i];
    };
    bool known = false;
    if (const ButtonBinding* b = bindings_.FindButton(name)) {
        known = true;
        for (Key k : b->keys)
            if (k.id <= kKeyCount && pick(keys_, k.id)) return true;
        for (int m : b->mouseButtons)
            if (IsMouseButton(m) && pick(mouse_, m)) return true;
        for (GamepadButton g : b->gamepadButtons)
            if (pick(gamepadButtons_, static_cast<std::size_t>(g))) return true;
    }
    if (const VirtualButton* v = FindNamed(virtualButtons_, name)) {
        known = true;
        if (edge == Edge::Held ? v->held : edge == Edge::Down ? v->down : v->up) return true;
    }
    if (!known) LogErrorOnce("input: no button named '" + std::string(name) + "'");
    return false;
}

bool InputState::GetButton(std::string_view name) const {
    return Button(name, Edge::Held);
}
bool InputState::GetButtonDown(std::string_view name) const {
    return Button(name, Edge::Down);
}
bool InputState::GetButtonUp(std::string_view name) const {
    return Button(name, Edge::Up);
}

// The button is created on first use, so its name counts as known from then on. Edges come only
// from a change: repeating the same state every frame adds none, and BeginFrame clears them while
// held stays.
void InputState::SetVirtualButton(std::string_view name, bool pressed) {
    VirtualButton* b = FindNamed(virtualButtons_, name);
    if (b == nullptr) b = &virtualButtons_.emplace_back(VirtualButton{std::string(name)});
    if (pressed && !b->held) b->down = true;
    if (!pressed && b->held) b->up = true;
    b->held = pressed;
}

// The value is kept across frames until the next call, so the caller has to set it back to 0 when
// the control is let go. It is not clamped.
void InputState::SetVirtualAxis(std::string_view name, float value) {
    VirtualAxis* a = FindNamed(virtualAxes_, name);
    if (a == nullptr) a = &virtualAxes_.emplace_back(VirtualAxis{std::string(name)});
    a->value = value;
}

}  // namespace ks
