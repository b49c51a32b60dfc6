#pragma once
// An image in memory that the renderer uploads as a texture. Row 0 is the bottom (v = 0).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace ks {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
/// Rgba32: four bytes per pixel. Alpha8: one byte, the alpha, colour reads as white (masks such as
/// the glyph atlas, a quarter of the memory here and in the driver).
enum class TextureFormat { Rgba32, Alpha8 };

class Texture2D {
public:
    Texture2D() = default;
    /// A width x height texture, every pixel `fill`; sizes below 1 become 1.
    Texture2D(int width, int height, Color fill = Color::clear(),
              TextureFormat format = TextureFormat::Rgba32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    std::string name;
    FilterMode filterMode = FilterMode::Trilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Colour textures hold sRGB-encoded values; masks (the glyph atlas) hold linear coverage.
    bool srgb = true;
    /// Frees the pixels once the renderer has uploaded them: for textures that nothing reads or
    /// changes after they are made (the driver keeps its own copy). Width and height stay.
    bool releaseAfterUpload = false;
    void ReleaseCpuCopy();
    /// True once ReleaseCpuCopy ran: the pixels read as clear and writes are ignored until
    /// Reinitialize.
    bool cpuReleased() const { return released_; }

    /// Coordinates are clamped to the image.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Bilinear sample at u, v in [0, 1] (wrapping as wrapMode says).
    Color GetPixelBilinear(float u, float v) const;
    /// bytesPerPixel() bytes per pixel, rows bottom first, no padding.
    const std::vector<uint8_t>& rawData() const { return pixels_; }
    std::vector<uint8_t>& mutableRawData() { return pixels_; }
    /// Resizes, dropping the contents.
    void Reinitialize(int width, int height, Color fill = Color::clear());
    /// Marks the pixels changed: the renderer uploads them before the next draw.
    void Apply() { ++version_; }
    uint32_t version() const { return version_; }

private:
    int width_ = 1;
    int height_ = 1;
    TextureFormat format_ = TextureFormat::Rgba32;
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(4, 255);
    uint32_t version_ = 1;
    bool released_ = false;
};

}  // namespace ks
