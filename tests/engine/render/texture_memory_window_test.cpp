// Textures kept small: a one-channel texture (the glyph atlas) holds only alpha and is drawn as white
// with that alpha, the same picture as the four-channel texture it replaces for a quarter of the
// memory; a texture marked releaseAfterUpload frees its pixels once uploaded and still draws.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "support/window_test.h"

namespace ks {
namespace {

// Checks what a Texture2D holds in memory and what reaches the window from it. One test reads the
// stored bytes directly; the window tests put a Behaviour in a scene, whose OnGUI draws the
// textures through GuiSystem, and then sample the captured frame. These four alphas fill the ramp
// in both formats, so any difference between the two strips comes from the format.
constexpr std::array<float, 4> kAlphas{0.0f, 0.25f, 0.6f, 1.0f};

std::shared_ptr<Texture2D> Ramp(TextureFormat format) {
    auto t = std::make_shared<Texture2D>(4, 1, Color::black(), format);
    // Point sampling keeps the four texels as flat blocks when stretched; blending between them
    // would make the samples depend on the exact position.
    t->filterMode = FilterMode::Point;
    t->srgb = false;
    for (int x = 0; x < 4; ++x)
        t->SetPixel(x, 0, Color(1.0f, 1.0f, 1.0f, kAlphas[static_cast<std::size_t>(x)]));
    return t;
}

/// The two ramps one above the other over a blue ground, then a line of white text.
class RampsGui final : public Behaviour {
public:
    std::shared_ptr<Texture2D> mask = Ramp(TextureFormat::Alpha8);
    std::shared_ptr<Texture2D> rgba = Ramp(TextureFormat::Rgba32);
    void OnGUI() override {
        // The ground goes first, since the ramps blend over it and show it wherever alpha is below
        // 1.
        GUI::DrawRect({0, 0, 320, 240}, Color(0.1f, 0.2f, 0.7f));
        GUI::DrawTexture({0, 0, 320, 60}, mask);
        GUI::DrawTexture({0, 60, 320, 60}, rgba);
        GUI::Label({10, 150, 300, 60}, "Hola 123");
    }
};

TEST(TextureMemory, AOneChannelTextureStoresOneByteAndReadsAsWhiteWithItsAlpha) {
    Texture2D t(3, 2, Color(0.2f, 0.4f, 0.6f, 0.5f), TextureFormat::Alpha8);
    // 3 x 2 pixels at one byte each.
    EXPECT_EQ(t.rawData().size(), 6u);
    // Alpha 0.5 is 127.5 of 255 and is stored as 128; the colour of the fill is lost and reads
    // back as white.
    EXPECT_EQ(t.GetPixel(1, 1), Color::FromBytes(255, 255, 255, 128)) << "the fill keeps only its alpha";
    t.SetPixel(2, 0, Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Pixel (2, 0) is byte 2: row 0 comes first, with one byte a pixel.
    EXPECT_EQ(t.rawData()[2], 255);
    EXPECT_EQ(t.GetPixel(2, 0), Color::FromBytes(255, 255, 255, 255));
    t.Reinitialize(5, 5, Color::clear());
    EXPECT_EQ(t.rawData().size(), 25u);
    EXPECT_EQ(t.format(), TextureFormat::Alpha8) << "resizing keeps the format";
}

class TextureMemoryWindow : public test::WindowTest {};

TEST_F(TextureMemoryWindow, AOneChannelTextureDrawsTheSamePictureAsTheFourChannelTexture) {
    if (!OpenWindow(320, 240)) return;
    // GuiSystem is added before the first frame so that OnGUI is drawn in it.
    world.AddSystem<GuiSystem>();
    world.LoadSceneNow("Masks", [&](World& w) {
        Camera& cam = w.CreateObject("Camera").AddComponent<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::black();
        w.CreateObject("Gui").AddComponent<RampsGui>();
    });
    const CapturedFrame f = Draw(2);
    for (int x = 0; x < 4; ++x) {
        // Each texel covers 320 / 4 = 80 pixels, so the samples fall mid-block at 40, 120, 200 and
        // 280. Heights 30 and 90 are the middles of the two strips.
        const int px = x * 80 + 40;
        const Color fromMask = f.At(px, 30), fromRgba = f.At(px, 90);
        EXPECT_NEAR(fromMask.r, fromRgba.r, 2.0f / 255.0f) << "step " << x;
        EXPECT_NEAR(fromMask.g, fromRgba.g, 2.0f / 255.0f) << "step " << x;
        EXPECT_NEAR(fromMask.b, fromRgba.b, 2.0f / 255.0f) << "step " << x;
    }
    EXPECT_LT(f.At(40, 30).r, 0.2f) << "alpha 0 leaves the blue ground";
    EXPECT_GT(f.At(280, 30).r, 0.95f) << "alpha 1 is white";
    // Counts near-white pixels inside the label's rectangle. The ground's channels are 0.1, 0.2
    // and 0.7, so no average of them comes near 0.8 and only text can count.
    int bright = 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 10; x < 310; ++x)
            if (test::Brightness(f.At(x, y)) > 0.8f) ++bright;
    EXPECT_GT(bright, 100) << "the text, from the one-channel glyph atlas, is drawn in white";
}

/// A red square over the whole window, from a texture whose pixels go after the upload.
class ReleasedGui final : public Behaviour {
public:
    // Set by the test once the component exists and before the first frame draws it.
    std::shared_ptr<Texture2D> texture;
    void OnGUI() override { GUI::DrawTexture({0, 0, 320, 240}, texture); }
};

TEST_F(TextureMemoryWindow, AReleasedTextureFreesItsPixelsAndKeepsDrawing) {
    if (!OpenWindow(320, 240)) return;
    world.AddSystem<GuiSystem>();
    auto texture = std::make_shared<Texture2D>(64, 64, Color(0.9f, 0.1f, 0.1f));
    // Has to be set before the first draw, because the pixels go when that draw uploads them.
    texture->releaseAfterUpload = true;
    auto kept = std::make_shared<Texture2D>(64, 64, Color(0.9f, 0.1f, 0.1f));
    world.LoadSceneNow("Released", [&](World& w) {
        Camera& cam = w.CreateObject("Camera").AddComponent<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::black();
        w.CreateObject("Gui").AddComponent<ReleasedGui>().texture = texture;
    });
    const CapturedFrame first = Draw(1);
    EXPECT_TRUE(texture->cpuReleased());
    EXPECT_TRUE(texture->rawData().empty()) << "the pixels are freed";
    EXPECT_EQ(texture->width(), 64) << "the size stays for layout";
    // With the pixels gone, a read gives clear instead of reaching into the empty buffer.
    EXPECT_EQ(texture->GetPixel(3, 3), Color::clear());
    EXPECT_EQ(kept->rawData().size(), 64u * 64u * 4u) << "only a marked texture lets go";
    // The second frame comes after three more have run, when only the uploaded copy is left to
    // draw from.
    for (const CapturedFrame& f : {first, Draw(3)}) {
        const Color c = f.At(160, 120);
        EXPECT_GT(c.r, 0.8f) << "drawn from the driver's copy, not as a blank white";
        // Red alone would also pass for a white texture; low green rules that out.
        EXPECT_LT(c.g, 0.2f);
    }
}

}  // namespace
}  // namespace ks
