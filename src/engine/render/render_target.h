#pragma once
// An offscreen colour + depth framebuffer. The renderer draws each frame here and draws it onto the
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
    /// The framebuffer to bind for drawing into it (0 when not valid).
    unsigned framebuffer() const { return fbo_; }
    /// The colour as a texture (0 when not valid).
    unsigned colorTexture() const { return color_; }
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
