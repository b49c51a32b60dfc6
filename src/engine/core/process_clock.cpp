#include "engine/core/process_clock.h"

#include <chrono>

namespace ks::ProcessClock {

namespace {
std::chrono::steady_clock::time_point Start() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
// Fixes the start during static initialisation rather than at the first question, which may come late.
[[maybe_unused]] const bool g_started = (Start(), true);
}  // namespace

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start()).count();
}

}  // namespace ks::ProcessClock
