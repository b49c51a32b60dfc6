/*
 * Holds one process-wide flag, false until a window reports a touch screen.
 */
#include "engine/render/window_devices.h"

namespace ks::WindowDevices {

namespace {
bool g_touchScreen = false;
}

bool touchScreen() {
    return g_touchScreen;
}

void ReportTouchScreen(bool present) {
    g_touchScreen = present;
}

}  // namespace ks::WindowDevices
