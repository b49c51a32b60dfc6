#pragma once
// A texture's smaller levels, made on the CPU: each half the size of the one before (at least one
// pixel) down to 1 x 1, each pixel the mean of the 2 x 2 above it, colours averaged in linear light
// for sRGB images. A software rasteriser's own mipmap generation compiles a shader, with no disk
// cache, for every texture format it meets: tens of milliseconds each, all on the first frame.

#include <cstdint>
#include <vector>

namespace ks {

struct MipLevel {
    int width = 0;
    int height = 0;
    /// Four bytes a pixel, rows bottom first, as the image above it.
    std::vector<uint8_t> rgba;
};

/// Levels 1 and smaller of a width x height RGBA image (level 0 is the image itself); none for 1 x 1.
std::vector<MipLevel> MakeMipChain(const std::vector<uint8_t>& rgba, int width, int height, bool srgb);

}  // namespace ks
