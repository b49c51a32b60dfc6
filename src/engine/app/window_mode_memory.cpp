#include "engine/app/window_mode_memory.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace ks {

WindowModeMemory::WindowModeMemory(const AppOptions& options) {
    const WindowSettings defaults;
    const int mode = Prefs::GetInt(kWindowFullscreenKey, 0);
    if (mode != 0 && mode != 1)
        Log::Warning("window: stored " + std::string(kWindowFullscreenKey) + " " + std::to_string(mode) +
                     " is neither 0 nor 1; opening windowed");
    settings_.fullScreen = mode == 1;
    if (options.fullscreen || options.windowed)
        settings_.fullScreen = options.fullscreen && !options.windowed;

    width_ = defaults.width;
    height_ = defaults.height;
    if (Prefs::HasKey(kWindowWidthKey) || Prefs::HasKey(kWindowHeightKey)) {
        width_ = Prefs::GetInt(kWindowWidthKey, 0);
        height_ = Prefs::GetInt(kWindowHeightKey, 0);
        if (width_ > 0 && height_ > 0) {
            settings_.width = width_;
            settings_.height = height_;
        } else {
            // Left as read, so the window's real size replaces them at the first frame.
            Log::Warning("window: stored size " + std::to_string(width_) + " x " + std::to_string(height_) +
                         " (" + kWindowWidthKey + ", " + kWindowHeightKey +
                         ") is not a window size; opening at " + std::to_string(defaults.width) + " x " +
                         std::to_string(defaults.height));
        }
    }
    // A stored size the display cannot hold is caught by the window itself, which knows the display.
    fullScreen_ = settings_.fullScreen;
}

void WindowModeMemory::Observe(bool fullScreen, int width, int height) {
    if (fullScreen != fullScreen_) {
        fullScreen_ = fullScreen;
        Prefs::SetInt(kWindowFullscreenKey, fullScreen ? 1 : 0);
    }
    // Full screen reports the display's size, which is not the player's window.
    if (fullScreen || width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    Prefs::SetInt(kWindowWidthKey, width);
    Prefs::SetInt(kWindowHeightKey, height);
}

}  // namespace ks
