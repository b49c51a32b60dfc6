#pragma once
// The size of the game's drawing surface in real pixels. The window keeps it current; headless
// runs report a fixed 1280 x 720 unless a test sets another size.

namespace ks {

class ScreenModeSink {
public:
    virtual ~ScreenModeSink() = default;
    virtual void SetFullScreen(bool fullScreen) = 0;
};

namespace Screen {
/// Drawable width and height (pixels).
int width();
int height();
bool fullScreen();
/// Asks the window to enter or leave full screen (headless: only remembered).
void SetFullScreen(bool fullScreen);
/// Dots per inch of the display, 96 when unknown.
float dpi();

// Engine side: the window reports its size and mode here.
void SetSize(int width, int height);
void SetDpi(float dpi);
void ReportFullScreen(bool fullScreen);
/// The window that carries out SetFullScreen (null to detach).
void SetModeSink(ScreenModeSink* sink);
}  // namespace Screen

}  // namespace ks
