#pragma once
// The player's window mode (F11) and windowed size, remembered between runs in the preference
// store. --fullscreen or --windowed choose the mode for their run and leave the stored choice
// alone until the player changes the mode while playing.

#include "engine/app/app_options.h"
#include "engine/render/window.h"

namespace ks {

/// 1 full screen, 0 windowed.
inline constexpr const char* kWindowFullscreenKey = "window_fullscreen";
/// The size while windowed (screen coordinates).
inline constexpr const char* kWindowWidthKey = "window_width";
inline constexpr const char* kWindowHeightKey = "window_height";

class WindowModeMemory {
public:
    /// Reads what is stored (bad values read as the defaults, logged); the command line's mode wins.
    explicit WindowModeMemory(const AppOptions& options);

    /// What the window opens with: its mode and windowed size.
    const WindowSettings& settings() const { return settings_; }

    /// Called once a frame with the window as it is now (size in screen coordinates): stores a
    /// change of mode, and the size whenever a windowed window's size changed.
    void Observe(bool fullScreen, int width, int height);

private:
    WindowSettings settings_;
    // What the store holds (or the window opened with): only changes are written.
    bool fullScreen_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ks
