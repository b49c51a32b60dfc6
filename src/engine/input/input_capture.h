#pragma once
// One owner may take every pointer and key for a while (a full-screen advert, a modal dialog). While it
// holds the capture, the Input facade reads neutral for everyone (nothing held, axes 0, no touches) and
// the interface routes pointers only to widgets under the owner's object; the owner reads the raw state
// through Input::Active(). The capture ends when the owner ends it or is destroyed; keys held at that
// moment stay silent until released.

#include "engine/core/handle.h"
#include "engine/input/key.h"

namespace ks {

class InputState;
class Object;

namespace InputCapture {

/// `owner` takes the capture (replacing any other owner).
void Begin(Object& owner);
/// Gives the capture back, if `owner` holds it.
void End(const Object& owner);
/// The owner, or null when nobody holds the capture (a destroyed owner reads as none).
Object* Owner();
inline bool Active() {
    return Owner() != nullptr;
}

/// Keys still held when the capture ended stay silent for everyone else until they are released (no
/// held, no up), so the press that closed a dialog does not also reach the game behind it.
bool Swallowed(Key key);
/// Once a frame, after the frame's events: lets go of swallowed keys that are no longer held.
void ForgetReleased(const InputState& state);

}  // namespace InputCapture
}  // namespace ks
