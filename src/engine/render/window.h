#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (through libepoxy), resizable, full screen
// on request, sized in real pixels on high-density screens. Vsync where the driver has it.

#include <memory>
#include <string>

#include "engine/render/screen.h"

struct SDL_Window;

namespace ks {

struct WindowSettings {
    std::string title = "Kickstand";
    /// Size in screen coordinates (the drawable may be larger on high-density screens). A size that
    /// is not one, or that the display cannot hold, opens at the default (logged).
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    /// Not shown on screen (tests).
    bool hidden = false;
    /// Threads for a software rasteriser, if that is what the context gets (0: the driver's choice).
    /// A thread count the player set for the driver (LP_NUM_THREADS) is kept.
    int softwareRasteriserThreads = 0;
};

class Window final : public ScreenModeSink {
public:
    /// Opens the window; null (with one log line saying why) when there is no display or no GL 3.3.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in screen coordinates, as WindowSettings gives it (the display's while full screen).
    int width() const;
    int height() const;
    /// Drawable size in pixels.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// Re-reads the drawable size (after a resize) and tells Screen.
    void RefreshSize();
    void Swap();
    /// The window's content was lost or resized (an expose): the next frame must be shown again.
    void MarkDamaged() { damaged_ = true; }
    /// Whether it was, clearing the mark.
    bool TakeDamage() {
        const bool d = damaged_;
        damaged_ = false;
        return d;
    }
    /// Whether the driver paces Swap to the display (false under Xvfb).
    bool vsync() const { return vsync_; }
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override;
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
    SDL_Window* handle() const { return window_; }
    unsigned id() const;
    /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe ...".
    const std::string& glDescription() const { return glDescription_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool vsync_ = false;
    bool damaged_ = true;
    bool fullScreen_ = false;
    int windowedWidth_ = 0;  // size to return to when leaving full screen
    int windowedHeight_ = 0;
    std::string glDescription_;
};

}  // namespace ks
