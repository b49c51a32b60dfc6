// A texture's smaller levels made on the CPU: their sizes, colours averaged in linear light for sRGB
// images, flat colours kept exactly, and the same levels the GL driver makes itself.

#include "engine/render/mip_chain.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "support/window_test.h"

namespace ks {
namespace {

// Feeds small packed RGBA images, four bytes a pixel, to MakeMipChain and compares the bytes of
// the levels it returns. Flat builds images whose answer is known exactly, and the expected levels
// too; Noise builds repeatable bytes from a seed. The returned list leaves out the full-size
// image, so its first entry matches GL's level 1. Only the comparison with the driver needs a
// window.
std::vector<uint8_t> Flat(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px;
    for (int i = 0; i < width * height; ++i) px.insert(px.end(), {r, g, b, a});
    return px;
}

std::vector<uint8_t> Noise(int width, int height, unsigned seed) {
    std::vector<uint8_t> px(static_cast<std::size_t>(width * height * 4));
    for (uint8_t& v : px) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after a few steps.
        v = static_cast<uint8_t>(seed >> 24);
    }
    return px;
}

TEST(MipChain, EachLevelHalvesDownToOnePixel) {
    struct Case {
        const char* why;
        int width, height;
        // Levels below the full-size image: each side is halved and rounded down but not below 1,
        // so 5 x 3 gives 2 x 1, then 1 x 1.
        std::vector<std::pair<int, int>> levels;
    } cases[] = {
        {"square, a power of two", 4, 4, {{2, 2}, {1, 1}}},
        {"odd sizes round down", 5, 3, {{2, 1}, {1, 1}}},
        {"one pixel wide stays one wide", 1, 8, {{1, 4}, {1, 2}, {1, 1}}},
        {"wide strip", 8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {"one pixel has no smaller level", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<MipLevel> levels =
            MakeMipChain(Noise(c.width, c.height, 7), c.width, c.height, true);
        ASSERT_EQ(levels.size(), c.levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.levels[i].first);
            EXPECT_EQ(levels[i].height, c.levels[i].second);
            EXPECT_EQ(levels[i].rgba.size(),
                      static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
        }
    }
}

TEST(MipChain, BlackAndWhiteMeetInLinearLightForColourButHalfwayForMasks) {
    // Two black and two white pixels; alpha 0 and 255 likewise.
    const std::vector<uint8_t> px = {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0};
    const MipLevel colour = MakeMipChain(px, 2, 2, true).at(0);
    const MipLevel mask = MakeMipChain(px, 2, 2, false).at(0);
    // Half the light is 0.5 linear, about 0.735 in sRGB, which is 188 of 255. Alpha is averaged as
    // stored: 510 / 4 = 127.5, rounded to 128. Colour is not weighted by alpha, or the transparent
    // black would drop out and leave 255.
    EXPECT_EQ(colour.rgba, (std::vector<uint8_t>{188, 188, 188, 128}));  // sRGB of half the light
    EXPECT_EQ(mask.rgba, (std::vector<uint8_t>{128, 128, 128, 128}));
}

TEST(MipChain, AFlatColourKeepsEveryValueAtEveryLevel) {
    // Takes all 256 byte values through sRGB decoding and encoding, with alpha on the linear path;
    // an error of one in any level fails.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<uint8_t>(v);
        const std::vector<MipLevel> levels = MakeMipChain(Flat(4, 2, b, b, 255 - b, b), 4, 2, true);
        for (const MipLevel& level : levels)
            ASSERT_EQ(level.rgba, Flat(level.width, level.height, b, b, static_cast<uint8_t>(255 - b), b))
                << "value " << v << " at " << level.width << " x " << level.height;
    }
}

TEST(MipChain, AnImageTooSmallForItsSizeGivesNoLevels) {
    // A 2 x 2 image needs 16 bytes and gets 12.
    EXPECT_TRUE(MakeMipChain(std::vector<uint8_t>(12), 2, 2, true).empty());
}

// The driver's own mipmaps of the same image: ours may differ by rounding, not by a gamma or a shift.
TEST(MipChain, MatchesTheDriversOwnMipmaps) {
    const std::unique_ptr<Window> window = test::OpenTestWindow(64, 64);
    if (!window) return;
    for (const bool srgb : {true, false}) {
        SCOPED_TRACE(srgb ? "sRGB colour" : "linear mask");
        const int w = 64, h = 16;
        const std::vector<uint8_t> px = Noise(w, h, srgb ? 3 : 5);
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // Rows of four-byte pixels are a multiple of 4 bytes long at any width, so this alignment
        // adds no padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<MipLevel> ours = MakeMipChain(px, w, h, srgb);
        // 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
        ASSERT_EQ(ours.size(), 6u);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            std::vector<uint8_t> theirs(ours[i].rgba.size());
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            int worst = 0;
            for (std::size_t k = 0; k < theirs.size(); ++k)
                worst = std::max(worst, std::abs(int{theirs[k]} - int{ours[i].rgba[k]}));
            EXPECT_LE(worst, 2) << "level " << i + 1;
        }
        glDeleteTextures(1, &tex);
    }
}

}  // namespace
}  // namespace ks
