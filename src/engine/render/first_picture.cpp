/*
 * One atomic flag for each milestone lets Shown be called for every picture.
 */
#include "engine/render/first_picture.h"

#include <atomic>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/process_clock.h"

namespace ks::FirstPicture {

namespace {
std::atomic<bool> g_picture{false};
std::atomic<bool> g_sceneFrame{false};

void Note(std::atomic<bool>& done, const char* what, double seconds) {
    // The exchange tests and sets in one step, so of two racing threads only one logs.
    if (done.exchange(true)) return;
    char text[96];
    std::snprintf(text, sizeof text, "render: %s after %.3f s", what, seconds);
    Log::Info(text);
}
}  // namespace

void Shown(bool sceneFrame) {
    // Read once, so a scene frame that is also the first picture gets the same time in both lines.
    const double seconds = ProcessClock::Seconds();
    Note(g_picture, "first picture", seconds);
    if (sceneFrame) Note(g_sceneFrame, "first scene frame", seconds);
}

}  // namespace ks::FirstPicture
