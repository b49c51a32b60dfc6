#pragma once
// Keeps a window without vsync from drawing faster than the display would (60 Hz by default), so
// an idle menu does not burn a core. Uncapped pacing returns at once.

#include <chrono>

namespace ks {

class FramePacer {
public:
    /// framesPerSecond <= 0 means uncapped.
    explicit FramePacer(double framesPerSecond = 60.0);
    /// Sleeps until the next frame is due and returns the real time since the previous call (s).
    float Wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point next_;
    Clock::time_point last_;
    bool started_ = false;
};

}  // namespace ks
