/*
 * Keeps the input capture as one handle to its owner, plus two key sets that keep old presses
 * quiet after it ends. End copies the keys held at that moment into the swallowed set.
 * ForgetReleased later moves each one that was let go into the released set, where it stays until
 * the next call. Swallowed answers from both sets, so the up edge is covered as well.
 */
#include "engine/input/input_capture.h"

#include <bitset>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"

namespace ks::InputCapture {
namespace {

Handle<Object>& Slot() {
    static Handle<Object> owner;
    return owner;
}

std::bitset<kKeyCount + 1>& SwallowedKeys() {
    static std::bitset<kKeyCount + 1> keys;
    return keys;
}

// Keys the owner was holding when it gave the capture back.
void SwallowHeldKeys() {
    const InputState* state = Input::Active();
    if (state == nullptr) return;
    for (int id = 1; id <= kKeyCount; ++id)
        if (state->GetKey(Key{static_cast<std::uint16_t>(id)}))
            SwallowedKeys().set(static_cast<std::size_t>(id));
}

}  // namespace

void Begin(Object& owner) {
    Slot() = Handle<Object>(&owner);
}

void End(const Object& owner) {
    // An object that was replaced as owner must not end the new owner's capture.
    if (Slot().get() != &owner) return;
    Slot().reset();
    SwallowHeldKeys();
}

Object* Owner() {
    return Slot().get();
}

}  // namespace ks::InputCapture

namespace ks::InputCapture {

// Swallowed keys released this frame: their up edge stays silent until the next frame.
std::bitset<kKeyCount + 1>& ReleasedSwallowedKeys() {
    static std::bitset<kKeyCount + 1> keys;
    return keys;
}

bool Swallowed(Key key) {
    if (key.id == 0 || key.id > kKeyCount) return false;
    const auto i = static_cast<std::size_t>(key.id);
    return SwallowedKeys().test(i) || ReleasedSwallowedKeys().test(i);
}

void ForgetReleased(const InputState& state) {
    auto& held = SwallowedKeys();
    auto& released = ReleasedSwallowedKeys();
    // Cleared before the early return below, or the last released keys would stay silent for good.
    released.reset();
    if (held.none()) return;
    for (int id = 1; id <= kKeyCount; ++id) {
        const auto i = static_cast<std::size_t>(id);
        if (!held.test(i) || state.GetKey(Key{static_cast<std::uint16_t>(id)})) continue;
        held.reset(i);
        released.set(i);
    }
}

}  // namespace ks::InputCapture
