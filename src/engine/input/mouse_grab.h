#pragma once
// Relative mouse mode, for looking round with the mouse: while the mouse is grabbed the pointer is
// hidden and held in the window, and the mouse reports its motion even at the window's edge. The
// window carries the mode out; headless runs only remember what was asked. Losing the window's focus
// gives the mouse back.

#include <functional>

namespace ks::MouseGrab {

/// Asks for the mouse (true) or gives it back (false).
void Set(bool grabbed);
/// Whether the mouse is grabbed: asked for, and not given back since (by Set(false) or a focus loss).
bool grabbed();

// Engine side.
/// The input layer, when the window loses its focus: the mouse goes back to the desktop.
void OnFocusLost();
/// The window's part, called with each change of mode (null detaches: headless again).
void SetApplier(std::function<void(bool grabbed)> applier);

}  // namespace ks::MouseGrab
