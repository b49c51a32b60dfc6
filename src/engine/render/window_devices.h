#pragma once
// What the window's platform reports about the player's devices, for game code that adapts to
// them (the on-screen riding controls). Headless runs and tests have no window: nothing is present.

namespace ks::WindowDevices {

/// Whether a touch screen is attached (a direct touch device; touchpads do not count).
bool touchScreen();

// Window side: the window reports what it finds when it opens and as devices speak up.
void ReportTouchScreen(bool present);

}  // namespace ks::WindowDevices
