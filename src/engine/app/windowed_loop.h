#pragma once
// The loop of a run in a window. The window layer provides it.

namespace ks {

class Application;

/// Runs the application in a window until it ends; false when no window could be opened
/// (the caller then runs headless).
bool RunWindowed(Application& app);

}  // namespace ks
