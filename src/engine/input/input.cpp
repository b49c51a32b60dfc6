/*
 * Gives game code free functions for input that read one process-wide InputState pointer. Queries
 * go through Ask, which returns a neutral value when no state is set or the input is captured; the
 * key queries also hide keys that InputCapture reports as swallowed. The virtual setters bypass
 * Ask and write to the state directly. SetActive has to be called with a state before any query
 * can return real input.
 */
#include "engine/input/input.h"

#include "engine/input/input_capture.h"
#include "engine/input/input_state.h"

namespace ks::Input {
namespace {

InputState*& ActiveSlot() {
    static InputState* active = nullptr;
    return active;
}

// Forwards to the active state, or gives the neutral value (no state, or an owner holds the capture).
template <class F, class T>
T Ask(F&& query, T neutral) {
    // The pointer and the capture are looked up again on every call, so a change of either takes
    // effect at the next query, even within a frame. The query runs only with a non-null state, so
    // the lambdas need no check of their own.
    const InputState* s = ActiveSlot();
    return s != nullptr && !InputCapture::Active() ? query(*s) : neutral;
}

}  // namespace

void SetActive(InputState* state) {
    ActiveSlot() = state;
}
InputState* Active() {
    return ActiveSlot();
}

bool GetKey(Key key) {
    // The swallowed test works per key and matters once no capture is active: a key still reported
    // as swallowed reads as not held while others read normally. The down and up queries apply it
    // too, so such a key's release is not seen either.
    return Ask([&](const InputState& s) { return s.GetKey(key) && !InputCapture::Swallowed(key); }, false);
}
bool GetKeyDown(Key key) {
    return Ask([&](const InputState& s) { return s.GetKeyDown(key) && !InputCapture::Swallowed(key); },
               false);
}
bool GetKeyUp(Key key) {
    return Ask([&](const InputState& s) { return s.GetKeyUp(key) && !InputCapture::Swallowed(key); }, false);
}
bool GetKey(std::string_view name) {
    // The name is resolved before Ask runs, so the lookup happens even with no state or during a
    // capture.
    return GetKey(Key::Named(name));
}
bool GetKeyDown(std::string_view name) {
    return GetKeyDown(Key::Named(name));
}
bool GetKeyUp(std::string_view name) {
    return GetKeyUp(Key::Named(name));
}
bool anyKey() {
    return Ask([](const InputState& s) { return s.anyKey(); }, false);
}
bool anyKeyDown() {
    return Ask([](const InputState& s) { return s.anyKeyDown(); }, false);
}

bool GetMouseButton(int button) {
    return Ask([&](const InputState& s) { return s.GetMouseButton(button); }, false);
}
bool GetMouseButtonDown(int button) {
    return Ask([&](const InputState& s) { return s.GetMouseButtonDown(button); }, false);
}
bool GetMouseButtonUp(int button) {
    return Ask([&](const InputState& s) { return s.GetMouseButtonUp(button); }, false);
}
Vector2 mousePosition() {
    return Ask([](const InputState& s) { return s.mousePosition(); }, Vector2{});
}
Vector2 mouseScrollDelta() {
    return Ask([](const InputState& s) { return s.mouseScrollDelta(); }, Vector2{});
}

// The neutral value is an empty span, so a loop over the touches simply does not run.
std::span<const Touch> touches() {
    return Ask([](const InputState& s) { return s.touches(); }, std::span<const Touch>{});
}
int touchCount() {
    return Ask([](const InputState& s) { return s.touchCount(); }, 0);
}

float GetAxis(std::string_view name) {
    return Ask([&](const InputState& s) { return s.GetAxis(name); }, 0.0f);
}
float GetAxisRaw(std::string_view name) {
    return Ask([&](const InputState& s) { return s.GetAxisRaw(name); }, 0.0f);
}
bool GetButton(std::string_view name) {
    return Ask([&](const InputState& s) { return s.GetButton(name); }, false);
}
bool GetButtonDown(std::string_view name) {
    return Ask([&](const InputState& s) { return s.GetButtonDown(name); }, false);
}
bool GetButtonUp(std::string_view name) {
    return Ask([&](const InputState& s) { return s.GetButtonUp(name); }, false);
}

void SetVirtualButton(std::string_view name, bool pressed) {
    // Capture is not checked here: a virtual button pressed or released during a capture still
    // reaches the state, and queries can see the result once the capture ends.
    if (InputState* s = ActiveSlot()) s->SetVirtualButton(name, pressed);
}
void SetVirtualAxis(std::string_view name, float value) {
    if (InputState* s = ActiveSlot()) s->SetVirtualAxis(name, value);
}

}  // namespace ks::Input
