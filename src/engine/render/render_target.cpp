/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer that is either its own or lent
 * by another target. Resize is where they are made: it returns early when size and depth buffer
 * are as before, and otherwise frees everything and starts again. Free leaves the empty state, in
 * which framebuffer() is 0. The GL context must be current for all of this, destruction included.
 */
#include "engine/render/render_target.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/log.h"

namespace ks {

namespace {
// Shared by all targets and raised before use, so the first depth buffer gets 1 and 0 stands for
// none.
uint64_t g_depthSerial = 0;
}

RenderTarget::~RenderTarget() {
    Free();
}

void RenderTarget::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    // With a borrowed buffer depth_ is still 0, so the lender's buffer is left alone.
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    borrowedDepth_ = false;
    depthSerial_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height, const RenderTarget* depthOf) {
    // The lender must own its depth buffer and be at least as large both ways; otherwise this
    // target makes its own. Resize the lender first, so that these tests see its new state.
    const bool borrow =
        depthOf && depthOf->depth_ != 0 && depthOf->width_ >= width && depthOf->height_ >= height;
    // GL may give a new renderbuffer the name of a deleted one, so serials are compared instead. A
    // lender that remade its buffer has a new serial, which forces a rebuild here even at the same
    // size.
    const uint64_t serial = borrow ? depthOf->depthSerial_ : depthSerial_;
    if (fbo_ && width == width_ && height == height_ && borrow == borrowedDepth_ && serial == depthSerial_)
        return true;
    Free();
    // A texture, so the frame can reach the window as one drawn quad (Renderer::PresentFrame).
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    unsigned depth = 0;
    if (borrow) {
        depth = depthOf->depth_;
        borrowedDepth_ = true;
        depthSerial_ = serial;
    } else {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        depth = depth_;
        depthSerial_ = ++g_depthSerial;
    }
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // A larger shared depth buffer is allowed: drawing covers where both attachments are.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render: the driver refused a " + std::to_string(width) + " x " + std::to_string(height) +
                   " frame buffer; drawing straight to the window, which has no depth buffer");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Back to the empty state: valid() is false, and the next Resize tries again.
        Free();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    std::vector<uint8_t> rows;
    if (!fbo_) return rows;
    rows.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // RGBA rows are always a multiple of four bytes, so this alignment adds no padding and the
    // size above is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL returns the bottom row first; images want the top row first.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<uint8_t> line(stride);
    // Swaps rows from both ends inwards. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rows.data() + static_cast<std::size_t>(y) * stride;
        uint8_t* b = rows.data() + static_cast<std::size_t>(height_ - 1 - y) * stride;
        std::memcpy(line.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, line.data(), stride);
    }
    return rows;
}

}  // namespace ks
