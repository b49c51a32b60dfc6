#pragma once
// Reads the window's events at the start of every frame: resizes, F11 for full screen, focus
// (application pause), closing (quit), and input for the input module.

#include "engine/core/engine_system.h"
#include "engine/render/platform_events.h"

namespace ks {

class Window;

class EventPump final : public EngineSystem {
public:
    explicit EventPump(Window& window) : window_(window) {}
    /// Where input goes; null drops it.
    void SetInputSink(PlatformInputSink* sink) { sink_ = sink; }

    void OnBeginFrame(World& world, float) override { Pump(world); }
    /// Handles every waiting event now.
    void Pump(World& world);

private:
    void Send(const PlatformInputEvent& e) {
        if (sink_) sink_->OnPlatformInput(e);
    }
    Window& window_;
    PlatformInputSink* sink_ = nullptr;
};

}  // namespace ks
