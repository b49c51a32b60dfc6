// The frame reaches the window as it was drawn: the same pixels, the right way up.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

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

TEST_F(Present, TheWindowShowsTheFrameAsDrawnTheRightWayUp) {
    if (!OpenWindow(160, 120, /*hidden=*/false)) return;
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
    const CapturedFrame frame = Draw(1);
    ASSERT_EQ(frame.width, 160);
    const auto yellow = [&](int x, int y) {
        const Color c = frame.At(x, y);
        return (c.r + c.g) / 2.0f - c.b;
    };
    EXPECT_GT(yellow(frame.width / 4, frame.height / 4), 0.3f) << "the box, in the upper left";
    EXPECT_LT(yellow(frame.width * 3 / 4, frame.height / 4), 0.0f) << "the sky, upper right";
    EXPECT_EQ(WindowPixels(frame.width, frame.height), frame.rgba);
}

}  // namespace
}  // namespace ks
