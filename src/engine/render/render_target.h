#pragma once
// An offscreen colour + depth framebuffer. The renderer draws each frame here and copies it to the
// window, so the last frame can still be read back after it was shown (screenshots).

#include <cstdint>
#include <vector>

namespace ks {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)creates the buffers when the size changed; false when the driver refuses them. With
    /// `depthOf` (a valid target at least this large) its depth buffer serves this one too: targets
    /// drawn one after the other need only one (a window-sized buffer less).
    bool Resize(int width, int height, const RenderTarget* depthOf = nullptr);
    void Bind() const;
    /// Copies the colour to another target, stretched to its size (smoothly when `linear`).
    void BlitTo(const RenderTarget& other, bool linear) const;
    /// Copies the colour to the window's framebuffer.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    /// RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return fbo_ != 0; }

private:
    void Free();
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;  // this target's own depth buffer, 0 when it uses another's
    bool borrowedDepth_ = false;
    uint64_t depthSerial_ = 0;  // which depth buffer is attached: a new one gets a new serial
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ks
