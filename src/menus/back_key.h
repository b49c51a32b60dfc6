#pragma once
// The back key as the menus read it: Escape (which Android's back button produces, and the window's
// "AC Back" maps to) or the pad's B, through the "Cancel" button.

namespace kickstand {

/// Held this frame: Escape or "Cancel".
bool MenuBackHeld();
/// Escape only: riding scenes leave the pad's B to the riding controls.
bool EscapeHeld();

}  // namespace kickstand
