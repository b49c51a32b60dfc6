/*
 * Holds one shared record of the drawing surface, which the getters read and the setters
 * overwrite; only SetFullScreen also calls out, to the attached sink.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace ks::Screen {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool fullScreen = false;
    ScreenModeSink* sink = nullptr;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int width() {
    return S().width;
}
int height() {
    return S().height;
}
bool fullScreen() {
    return S().fullScreen;
}
float dpi() {
    return S().dpi;
}
void SetFullScreen(bool fullScreen) {
    S().fullScreen = fullScreen;
    if (S().sink) S().sink->SetFullScreen(fullScreen);
}
void SetSize(int w, int h) {
    // SetSize(0, 0) stores 1 x 1, so a caller that divides by either gets no zero.
    S().width = std::max(w, 1);
    S().height = std::max(h, 1);
}
void SetDpi(float d) {
    // A NaN fails this test too and becomes 96.
    S().dpi = d > 0.0f ? d : 96.0f;
}
void ReportFullScreen(bool fullScreen) {
    S().fullScreen = fullScreen;
}
void SetModeSink(ScreenModeSink* sink) {
    S().sink = sink;
}

}  // namespace ks::Screen
