#include "engine/render/frame_pacer.h"

#include <thread>

namespace ks {

FramePacer::FramePacer(double fps)
    : period_(fps > 0.0
                  ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                  : Clock::duration::zero()) {}

float FramePacer::Wait() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period_;
        return 0.0f;
    }
    if (period_ > Clock::duration::zero()) {
        if (now < next_) std::this_thread::sleep_until(next_);
        // A frame that ran late starts a new schedule rather than rushing to catch up.
        next_ = std::max(next_ + period_, Clock::now());
    }
    const Clock::time_point t = Clock::now();
    const float dt = std::chrono::duration<float>(t - last_).count();
    last_ = t;
    return dt;
}

}  // namespace ks
