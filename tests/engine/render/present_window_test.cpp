// The frame reaches the window as it was drawn: the same pixels, the right way up; a scene drawn at
// a lower scale is stretched over the whole frame the right way up.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "support/window_test.h"

namespace ks {
namespace {

class Present : public test::WindowTest {};

// What was last shown on the window, top row first as CaptureFrame gives the frame. The software
// rasteriser keeps the window's back buffer as it was shown (the front cannot be read back there).
std::vector<uint8_t> WindowPixels(int width, int height) {
    std::vector<uint8_t> rows(static_cast<std::size_t>(width * height * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glReadBuffer(GL_BACK);
    std::vector<uint8_t> flipped(rows.size());
    const auto stride = static_cast<std::size_t>(width * 4);
    for (int y = 0; y < height; ++y)
        std::copy_n(
            rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - y)),
            stride, flipped.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)));
    return flipped;
}

void BuildCorner(World& world) {
    world.LoadSceneNow("Corner", [](World& w) {
        GameObject& cam = w.CreateObject("camera");
        cam.AddComponent<Camera>();
        cam.transform().SetPosition({0.0f, 0.0f, -5.0f});
        w.CreateObject("sun").AddComponent<Light>().intensity = 1.2f;
        // A bright box in the upper left only: a picture upside down or mirrored would not match.
        GameObject& box = w.CreateObject("box");
        box.transform().SetPosition({-1.5f, 1.0f, 0.0f});
        box.AddComponent<MeshRenderer>(MeshBuilder::Box(), LitMaterial(Color(0.9f, 0.9f, 0.2f), 0.0f));
    });
}

float Yellow(const CapturedFrame& frame, int x, int y) {
    const Color c = frame.At(x, y);
    return (c.r + c.g) / 2.0f - c.b;
}

TEST_F(Present, TheWindowShowsTheFrameAsDrawnTheRightWayUp) {
    if (!OpenWindow(160, 120, /*hidden=*/false)) return;
    BuildCorner(world);
    const CapturedFrame frame = Draw(1);
    ASSERT_EQ(frame.width, 160);
    EXPECT_GT(Yellow(frame, frame.width / 4, frame.height / 4), 0.3f) << "the box, in the upper left";
    EXPECT_LT(Yellow(frame, frame.width * 3 / 4, frame.height / 4), 0.0f) << "the sky, upper right";
    EXPECT_EQ(WindowPixels(frame.width, frame.height), frame.rgba);
}

TEST_F(Present, ASceneDrawnAtHalfScaleIsStretchedOverTheWholeFrame) {
    if (!OpenWindow(160, 120)) return;
    BuildCorner(world);
    const CapturedFrame full = Draw(1);
    renderer->SetRenderScale(0.5f);
    const CapturedFrame half = Draw(1);
    EXPECT_FLOAT_EQ(renderer->stats().renderScale, 0.5f);
    const CapturedFrame kept = Draw(1);  // nothing moved: the kept half-size scene, stretched again
    EXPECT_TRUE(renderer->stats().sceneReused);
    for (const CapturedFrame* f : {&half, &kept}) {
        EXPECT_GT(Yellow(*f, f->width / 4, f->height / 4), 0.3f) << "the box, still in the upper left";
        EXPECT_LT(Yellow(*f, f->width * 3 / 4, f->height / 4), 0.0f) << "the sky, upper right";
        double difference = 0.0;
        for (std::size_t i = 0; i < f->rgba.size(); ++i)
            difference += std::abs(int{f->rgba[i]} - int{full.rgba[i]});
        EXPECT_LT(difference / static_cast<double>(f->rgba.size()), 6.0) << "the same picture, softer";
    }
}

}  // namespace
}  // namespace ks
