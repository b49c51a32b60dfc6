/*
 * Shrinks an RGBA image step by step, each level computed from the one before. Two lookup tables,
 * built on first use, carry sRGB bytes to 16-bit linear light and back, so the work per pixel is
 * integer sums and table reads. Alpha, and the colours of images not marked sRGB, are averaged as
 * plain bytes.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ks {

namespace {

double SrgbToLinear(double s) {
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// Linear light in 16 bits for each sRGB byte.
const std::array<uint16_t, 256>& DecodeTable() {
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] =
                static_cast<uint16_t>(std::lround(SrgbToLinear(b / 255.0) * 65535.0));
        return t;
    }();
    return table;
}

// The nearest sRGB byte for each 16-bit linear value: byte b covers the linear values up to the
// midpoint between b and b + 1 in sRGB, so a flat colour comes back exactly.
const std::array<uint8_t, 65536>& EncodeTable() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        std::size_t v = 0;
        for (int b = 0; b < 255; ++b) {
            const double upTo = SrgbToLinear((b + 0.5) / 255.0) * 65535.0;
            // v carries on from one byte to the next, so one pass fills the table. Byte 0 ends
            // just below 9.95 and takes values 0 to 9; byte 1 decodes to 20 and encodes back to 1.
            for (; v < t.size() && static_cast<double>(v) < upTo; ++v) t[v] = static_cast<uint8_t>(b);
        }
        for (; v < t.size(); ++v) t[v] = 255;
        return t;
    }();
    return table;
}

MipLevel HalfOf(const uint8_t* src, int width, int height, bool srgb) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const std::array<uint16_t, 256>& decode = DecodeTable();
    const std::array<uint8_t, 65536>& encode = EncodeTable();
    const auto stride = static_cast<std::size_t>(width) * 4;
    uint8_t* dst = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row0 = src + static_cast<std::size_t>(2 * y) * stride;
        // The clamp matters when the image is one pixel high: row 0 then serves as both rows. The
        // column clamp below does the same for width.
        const uint8_t* row1 = src + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * stride;
        for (int x = 0; x < out.width; ++x) {
            const auto x0 = static_cast<std::size_t>(2 * x) * 4;
            const auto x1 = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * 4;
            const uint8_t* p[4] = {row0 + x0, row0 + x1, row1 + x0, row1 + x1};
            for (int c = 0; c < 3; ++c) {
                if (srgb) {
                    // Adding 2 before dividing by 4 rounds to nearest. Two black and two white
                    // pixels sum to 131070, giving 32768 and byte 188, where a plain byte average
                    // would give 128.
                    const uint32_t sum =
                        decode[p[0][c]] + decode[p[1][c]] + decode[p[2][c]] + decode[p[3][c]];
                    *dst++ = encode[(sum + 2) / 4];
                } else {
                    *dst++ = static_cast<uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
                }
            }
            *dst++ = static_cast<uint8_t>((p[0][3] + p[1][3] + p[2][3] + p[3][3] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

std::vector<MipLevel> MakeMipChain(const std::vector<uint8_t>& rgba, int width, int height, bool srgb) {
    std::vector<MipLevel> levels;
    if (width < 1 || height < 1 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return levels;
    const uint8_t* src = rgba.data();
    while (width > 1 || height > 1) {
        levels.push_back(HalfOf(src, width, height, srgb));
        width = levels.back().width;
        height = levels.back().height;
        // Points into the heap buffer of the level just stored. That buffer stays put when
        // `levels` grows, because the levels are moved rather than copied.
        src = levels.back().rgba.data();
    }
    return levels;
}

}  // namespace ks
