// The loading card: the game's title in capitals in the middle of the window, on the dark every
// frame starts from, and the first frame of the world draws over it completely.

#include "engine/render/loading_card.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "support/window_test.h"

namespace ks {
namespace {

class LoadingCard : public test::WindowTest {};

TEST_F(LoadingCard, ShowsTheTitleInTheMiddleOnTheDarkAFrameStartsFrom) {
    if (!OpenWindow(640, 360)) return;
    EXPECT_EQ(TitleOnCard("Kickstand"), "KICKSTAND");
    ShowLoadingCard(*renderer, "Kickstand");
    const CapturedFrame card = renderer->CaptureFrame();
    ASSERT_EQ(card.width, 640);
    SaveScreenshotPNG(test::ScreenshotPath("loading_card.png"));
    int letters = 0, elsewhere = 0;
    for (int y = 0; y < card.height; y += 2)
        for (int x = 0; x < card.width; x += 2) {
            const bool lit = test::Brightness(card.At(x, y)) > 0.25f;
            const bool middle = y > card.height * 2 / 5 && y < card.height * 3 / 5 && x > card.width / 5 &&
                                x < card.width * 4 / 5;
            (middle ? letters : elsewhere) += lit ? 1 : 0;
        }
    EXPECT_GT(letters, 200) << "the title's letters, in the middle";
    EXPECT_EQ(elsewhere, 0) << "nothing but the dark elsewhere";
    EXPECT_LT(test::Brightness(card.At(10, 10)), 0.15f);
}

TEST_F(LoadingCard, TheWorldsFirstFrameLeavesNothingOfIt) {
    if (!OpenWindow(320, 180)) return;
    ShowLoadingCard(*renderer, "Kickstand");
    world.LoadSceneNow("Sky", [](World& w) { w.CreateObject("camera").AddComponent<Camera>(); });
    const CapturedFrame frame = Draw(1);
    const Color top = frame.At(frame.width / 2, frame.height / 4);
    for (int x = 0; x < frame.width; x += 4) {
        const Color c = frame.At(x, frame.height / 2);
        // Along the middle row, where the title was, only the sky's own colour.
        EXPECT_NEAR(c.b, frame.At(0, frame.height / 2).b, 0.02f) << "x " << x;
    }
    EXPECT_GT(top.b, 0.4f) << "the sky, not the card's dark";
}

}  // namespace
}  // namespace ks
