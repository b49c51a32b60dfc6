// Filled images drawn in a real window (under Xvfb where there is no display): the covered share
// shows the image's colour and the rest the background.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/window_test.h"

namespace ks {
namespace {

// Draws one filled image over a black background in a real window and reads pixels back to see
// where the fill ends. SetUp builds the scene once. The test then changes the image's fill fields
// for each case, draws, and samples one point that must be red and one that must be black. The
// colour checks leave a margin of 0.1 or 0.2 per channel, so small rounding in the captured frame
// does not matter.
bool IsRed(Color c) {
    return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
}
bool IsBlack(Color c) {
    return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f;
}

class FillWindow : public test::WindowTest {
protected:
    void SetUp() override {
        if (!OpenWindow(640, 360)) return;
        world.LoadSceneNow("Fill", [&](World& w) {
            Camera& cam = w.CreateObject("Camera").AddComponent<Camera>();
            cam.clearFlags = CameraClearFlags::SolidColor;
            cam.backgroundColor = Color::black();
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>();
            GameObject& o = w.CreateObject("Fill", &canvas.transform());
            // Stretched over the whole canvas, so a fraction of the frame is also the same
            // fraction of the image.
            o.AddComponent<RectTransform>().Stretch();
            image = &o.AddComponent<Image>();
            image->color = Color::red();
            image->type = ImageType::Filled;
        });
    }
    // Points at the component that the scene creates in SetUp. The world owns it.
    Image* image = nullptr;
};

TEST_F(FillWindow, CoveredShareShowsTheImage) {
    struct Case {
        const char* why;
        FillMethod method;
        FillOrigin origin;
        float amount;
        // Points as fractions of the frame from its top-left.
        Vector2 red, black;
    };
    const Case cases[] = {
        {"a quarter from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         0.25f,
         {0.2f, 0.5f},
         {0.3f, 0.5f}},
        {"a third from the top",
         FillMethod::Vertical,
         FillOrigin::Top,
         1.0f / 3.0f,
         {0.5f, 0.3f},
         {0.5f, 0.37f}},
        {"radial quarter clockwise from the bottom: the lower left",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.25f,
         {0.25f, 0.8f},
         {0.75f, 0.8f}},
        {"radial three quarters: all but the lower right",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.75f,
         {0.75f, 0.2f},
         {0.75f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // All three fields are set for each case, because the image is shared and would otherwise
        // keep the values of the case before.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const CapturedFrame f = Draw(2);
        const auto at = [&](Vector2 p) {
            // Fractions are scaled to the captured frame and truncated: in a frame 640 wide, 0.2
            // gives column 128.
            return f.At(static_cast<int>(p.x * static_cast<float>(f.width)),
                        static_cast<int>(p.y * static_cast<float>(f.height)));
        };
        EXPECT_TRUE(IsRed(at(c.red)));
        EXPECT_TRUE(IsBlack(at(c.black)));
        // The boundary of a horizontal fill lies within a pixel of its share.
        if (c.method == FillMethod::Horizontal) {
            // With a width of 640 and an amount of 0.25 the edge is column 160, so 159 must be red
            // and 161 black. Column 160 itself is not checked, as it may fall to either side.
            const int edge = static_cast<int>(c.amount * static_cast<float>(f.width));
            EXPECT_TRUE(IsRed(f.At(edge - 1, f.height / 2)));
            EXPECT_TRUE(IsBlack(f.At(edge + 1, f.height / 2)));
        }
    }
}

}  // namespace
}  // namespace ks
