/*
 * Holds a texture's pixels in memory, row by row, with either four bytes or one alpha byte per
 * pixel. Reinitialize sizes and fills the storage, and the pixel methods read and write it until
 * ReleaseCpuCopy frees it. After that, reads give a clear colour and writes do nothing until the
 * next Reinitialize.
 */
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cmath>

namespace ks {

Texture2D::Texture2D(int width, int height, Color fill, TextureFormat format) : format_(format) {
    if (format_ == TextureFormat::Alpha8) srgb = false;  // coverage, not colour
    Reinitialize(width, height, fill);
}

void Texture2D::ReleaseCpuCopy() {
    released_ = true;
    std::vector<uint8_t>().swap(pixels_);  // clear() would keep the capacity
}

void Texture2D::Reinitialize(int width, int height, Color fill) {
    // At least one pixel each way, which the clamps and modulos below depend on.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    released_ = false;
    const auto bpp = static_cast<std::size_t>(bytesPerPixel());
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bpp);
    // Asks to give back spare memory when the new size is smaller.
    pixels_.shrink_to_fit();
    const uint32_t packed = fill.ToRGBA8();
    if (format_ == TextureFormat::Alpha8) {
        // Alpha is the top byte of the packed colour; red is the lowest, so the shifts below write
        // red, green, blue, alpha.
        std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(packed >> 24));
    } else {
        for (std::size_t i = 0; i < pixels_.size(); i += 4)
            for (int k = 0; k < 4; ++k)
                pixels_[i + static_cast<std::size_t>(k)] = static_cast<uint8_t>(packed >> (8 * k));
    }
    Apply();
}

Color Texture2D::GetPixel(int x, int y) const {
    if (released_) return Color::clear();
    // Coordinates outside read the nearest edge pixel, whereas SetPixel ignores them.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t p =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (format_ == TextureFormat::Alpha8) return Color::FromBytes(255, 255, 255, pixels_[p]);
    // At width 4, pixel (1, 2) is number 9 and starts at byte 36.
    const std::size_t i = p * 4;
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Unlike Reinitialize, a write here does not call Apply.
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t p =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    const uint32_t packed = c.ToRGBA8();
    if (format_ == TextureFormat::Alpha8) {
        pixels_[p] = static_cast<uint8_t>(packed >> 24);
        return;
    }
    const std::size_t i = p * 4;
    for (int k = 0; k < 4; ++k)
        pixels_[i + static_cast<std::size_t>(k)] = static_cast<uint8_t>(packed >> (8 * k));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps: at width 4, u = 0.5 gives 1.5, halfway between pixels 1 and
    // 2.
    const float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
    // Floor, not a plain cast, because u = 0 gives -0.5, which must become pixel -1 with weight
    // 0.5.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) {
        if (wrapMode == TextureWrapMode::Repeat) {
            // Wraps negatives too: -1 at width 4 becomes 3. Other wrap modes rely on the clamp in
            // GetPixel.
            x = ((x % width_) + width_) % width_;
            y = ((y % height_) + height_) % height_;
        }
        return GetPixel(x, y);
    };
    const Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

}  // namespace ks
