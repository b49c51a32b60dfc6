// The Showroom drawn in a real window (under Xvfb on machines without a display): the picture is
// saved and known pixels are checked.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "scenes/showroom/showroom.h"
#include "scenes/showroom/showroom_behaviours.h"
#include "support/window_test.h"

namespace ks {
namespace {

// Draws the Showroom in a real window and checks captured pixels for the sky, the dial's needle
// and the text labels. The overlay itself reports where its dial, needle and title are, so the
// checks follow its layout instead of fixed positions. SetUp stops the animation and fixes the
// dial's value before anything is drawn, which makes frames taken at different moments comparable.
bool IsNeedleOrange(Color c) {
    return c.r > 0.75f && c.g > 0.2f && c.g < 0.65f && c.b < 0.3f;
}

float Difference(Color a, Color b) {
    return Mathf::Max(Mathf::Abs(a.r - b.r), Mathf::Max(Mathf::Abs(a.g - b.g), Mathf::Abs(a.b - b.b)));
}

class ShowroomWindow : public test::WindowTest {
protected:
    void SetUp() override {
        if (!OpenWindow(1280, 720)) return;
        world.AddSystem<GuiSystem>();
        RegisterShowroomScene(world.scenes());
        ASSERT_TRUE(world.LoadSceneNow("Showroom"));
        overlay = world.FindObjectOfType<ShowroomOverlay>().get();
        ASSERT_NE(overlay, nullptr);
        overlay->animate = false;
        overlay->value = 120.0f;
    }
    ShowroomOverlay* overlay = nullptr;
};

TEST_F(ShowroomWindow, ScreenshotShowsSkyLabelAndNeedle) {
    const CapturedFrame frame = Draw(3);
    // The overlay's coordinates are used below as pixel positions, so the frame must match the
    // drawable size first.
    ASSERT_EQ(frame.width, window->drawableWidth());
    ASSERT_EQ(frame.height, window->drawableHeight());
    const std::string path = test::ScreenshotPath("showroom.png");
    ASSERT_TRUE(SaveScreenshotPNG(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u)
        << "a real picture compresses to more than a blank one";

    // Sky at the top: bluer than it is red.
    const Color top = frame.At(frame.width / 2, 4);
    EXPECT_GT(top.b, top.r + 0.1f) << "top centre is not sky: " << top.r << " " << top.g << " " << top.b;
    EXPECT_GT(top.b, 0.45f);

    // The needle lies along its angle from the dial's centre, and not at right angles to it.
    const Rect dial = overlay->DialRect();
    const Vector2 pivot = dial.center();
    // Angle 0 gives a point straight above the pivot and 90 a point to its right; the cosine is
    // subtracted because rows count downwards.
    auto along = [&](float angleDeg, float radius) {
        const float a = angleDeg * Mathf::Deg2Rad;  // clockwise from straight up, y down the screen
        return frame.At(static_cast<int>(pivot.x + Mathf::Sin(a) * radius),
                        static_cast<int>(pivot.y - Mathf::Cos(a) * radius));
    };
    const float angle = overlay->NeedleAngle();
    // Radii are fractions of the dial's height, so the samples stay on the needle whatever size
    // the dial is drawn.
    for (float r : {0.12f, 0.2f, 0.28f}) {
        const Color on = along(angle, dial.height * r);
        EXPECT_TRUE(IsNeedleOrange(on)) << "at radius " << r << ": " << on.r << " " << on.g << " " << on.b;
        EXPECT_FALSE(IsNeedleOrange(along(angle + 90.0f, dial.height * r)));
        EXPECT_FALSE(IsNeedleOrange(along(angle + 180.0f, dial.height * 0.3f)))
            << "the needle points one way";
    }
}

TEST_F(ShowroomWindow, LabelPixelsDifferFromTheSceneBehind) {
    const CapturedFrame with = Draw(2);
    // With the animation stopped, the labels are the one thing switched between the two captures,
    // so differing pixels can be put down to them.
    overlay->showLabels = false;
    const CapturedFrame without = Draw(2);
    const Rect title = overlay->TitleRect();
    int changed = 0, total = 0;
    // The block is 480 by 130, or 62400 pixels, of which more than 3120 must change. `total` goes
    // up in the loop header and so counts unchanged pixels too, and the 0.25 threshold ignores
    // faint differences.
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + 130); ++y)
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + 480); ++x, ++total)
            if (Difference(with.At(x, y), without.At(x, y)) > 0.25f) ++changed;
    EXPECT_GT(changed, total / 20) << "the title, the Spanish and the Chinese lines draw visible glyphs";
}

}  // namespace
}  // namespace ks
