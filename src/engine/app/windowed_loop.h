#pragma once
// A run in a window, in two steps: the window opens and shows the loading card before the start
// scene is built, so the player sees the game at once; then the loop runs. The window layer
// provides it.

#include <memory>

#include "engine/app/window_mode_memory.h"
#include "engine/render/graphics_quality.h"

namespace ks {

class Application;
class Renderer;
class Window;

class WindowedRun {
public:
    /// Opens the window and shows the loading card; null when no window could be opened (the caller
    /// then runs headless).
    static std::unique_ptr<WindowedRun> Open(Application& app);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    /// Runs frames, once the start scene is built, until the run ends. The renderer then stays in
    /// the world with its window until the application ends.
    void Run();

private:
    explicit WindowedRun(Application& app);

    Application& app_;
    WindowModeMemory remembered_;
    std::shared_ptr<Window> window_;
    // Joins the world after the scene's own systems, where it always was (World::AdoptSystem).
    std::unique_ptr<Renderer> renderer_;
    QualityLevel level_;
};

}  // namespace ks
