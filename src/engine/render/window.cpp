/*
 * Opens the SDL window with its OpenGL context and keeps Screen, MouseGrab and WindowDevices told
 * of its state. Open works in a fixed order: video subsystem, context attributes, window, context,
 * and then vsync and the GL strings, which need the context current. Once the Window object
 * exists, a failure leaves the cleanup to its destructor. Later size changes go through
 * RefreshSize, and full screen switches through SetFullScreen, the method the window offers to
 * Screen as its mode sink.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/input/mouse_grab.h"
#include "engine/render/driver_pin.h"
#include "engine/render/window_devices.h"

namespace ks {

namespace {
// SDL lists touchpads as touch devices too, so the type decides, not the count.
bool AnyTouchScreen() {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

std::string SizeText(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// A window the display cannot hold would open partly off screen, its title bar out of reach.
void FitDisplay(int& width, int& height) {
    const WindowSettings defaults;
    SDL_Rect display{};
    const bool known = SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0;
    const bool positive = width > 0 && height > 0;
    if (positive && (!known || (width <= display.w && height <= display.h))) return;
    // On a 1024 x 768 display a request for 1920 x 1080 becomes 1024 x 720: the default 1280 x
    // 720, each side cut to the display.
    int w = defaults.width, h = defaults.height;
    if (known) {
        w = std::min(w, display.w);
        h = std::min(h, display.h);
    }
    Log::Warning("window: " + SizeText(width, height) +
                 (positive ? " does not fit the " + SizeText(display.w, display.h) + " display"
                           : " is not a window size") +
                 "; opening at " + SizeText(w, h));
    width = w;
    height = h;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& s) {
    // Mesa's software rasteriser reads its thread count once, when the display's driver starts
    // (which the first window of the process does, before any context).
    if (s.softwareRasteriserThreads > 0 && !std::getenv("LP_NUM_THREADS"))
        setenv("LP_NUM_THREADS", std::to_string(s.softwareRasteriserThreads).c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: no display could be opened (") + SDL_GetError() +
                   "); run with --headless or start a display");
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: every frame is drawn offscreen (render_target.h) and copied here, so a
    // window-sized depth buffer would only take memory (3.5 MB at 1280 x 720).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = s.width, height = s.height;
    FitDisplay(width, height);
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!w->window_) {
        Log::Error(std::string("window: SDL could not create the window (") + SDL_GetError() + ")");
        return nullptr;  // the destructor shuts the video subsystem down again
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() +
                   "); update the graphics driver");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    PinLoadedLibrariesForLeakCheck();
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. vsync_
    // becomes true only if the driver accepted the interval, not merely because it was asked for.
    w->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    w->fullScreen_ = s.fullScreen;
    // The size after FitDisplay, kept so that a window opened in full screen has one to return to.
    w->windowedWidth_ = width;
    w->windowedHeight_ = height;
    w->glDescription_ = std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                        ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The diagonal DPI. If SDL cannot tell, Screen is not given a value at all.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    w->RefreshSize();
    Screen::ReportFullScreen(w->fullScreen_);
    Screen::SetModeSink(w.get());
    // Relative mouse mode, for the mouse grab.
    MouseGrab::SetApplier([](bool grabbed) {
        if (SDL_SetRelativeMouseMode(grabbed ? SDL_TRUE : SDL_FALSE) != 0)
            Log::Warning(std::string("window: no relative mouse mode (") + SDL_GetError() + ")");
    });
    WindowDevices::ReportTouchScreen(AnyTouchScreen());
    Log::Info("window: " + std::to_string(w->drawableWidth_) + " x " + std::to_string(w->drawableHeight_) +
              " pixels, " + w->glDescription_ + (w->vsync_ ? ", vsync" : ", no vsync"));
    return w;
}

// Unhooks the process-wide registrations first, while SDL still runs and this object is whole. The
// context then goes before its window, and the subsystem last. Both pointers may be null after a
// failed Open.
Window::~Window() {
    MouseGrab::SetApplier(nullptr);  // gives a grabbed mouse back
    Screen::SetModeSink(nullptr);
    WindowDevices::ReportTouchScreen(false);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    // Has to be read before the switch; afterwards SDL would give the full screen size.
    if (fullScreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot change full screen mode (") + SDL_GetError() + ")");
        return;
    }
    // Without a window manager (Xvfb, kiosks) nothing else gives the window its old size back.
    if (!fullScreen && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    // Reached only when SDL made the switch, so after a failure the flag and Screen still agree
    // with the window. The drawable size has changed with the mode, hence the refresh.
    fullScreen_ = fullScreen;
    Screen::ReportFullScreen(fullScreen_);
    RefreshSize();
}

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace ks
