// The AdvertLab drawn in a real window: both banner strips are on screen while the bike stands, and the
// full-screen video covers everything, the dials drawn in the GUI pass included, until it is closed.

#include <gtest/gtest.h>

#include <filesystem>

#include "adverts/advert_service.h"
#include "adverts/advert_views.h"
#include "bike/my_bike.h"
#include "engine/app/prefs_system.h"
#include "engine/gui/gui_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/advert_lab/advert_lab.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

bool Near(ks::Color c, ks::Color want, float tolerance = 0.06f) {
    return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance &&
           std::abs(c.b - want.b) < tolerance;
}

class AdvertLabWindow : public ks::test::WindowTest {
protected:
    void SetUp() override {
        if (!OpenWindow(1280, 720)) return;
        MyBike::published = {};
        AdvertSettings s = LoadAdvertSettings();
        s.videoSeconds = 1.0f;
        service = &world.AddSystem<AdvertService>(std::move(s));
        world.AddSystem<ks::GuiSystem>();
        world.AddSystem<ks::PrefsSystem>();  // in memory
        RegisterAdvertLab(world.scenes());
        ASSERT_TRUE(world.LoadSceneNow(kAdvertLabScene));
        Draw(60);  // the bike settles
    }
    AdvertService* service = nullptr;
};

TEST_F(AdvertLabWindow, BannersShowAndTheVideoCoversEverythingTillItCloses) {
    if (!renderer) return;
    const ks::CapturedFrame idle = Draw(2);
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("advert_lab.png")));
    // Capture rows run from the top. The strips' own dark blue, away from their text.
    const ks::Color strip{0.1f, 0.12f, 0.17f};
    const ks::Color top = idle.At(180, 12), bottom = idle.At(345, idle.height - 8);
    EXPECT_TRUE(Near(top, strip)) << "full-width banner at the top: " << top.r << " " << top.g << " "
                                  << top.b;
    EXPECT_TRUE(Near(bottom, strip)) << "standard banner at the bottom: " << bottom.r << " " << bottom.g
                                     << " " << bottom.b;

    world.Find("VideoButton")->GetComponent<ks::Button>()->onClick.Invoke();
    const ks::CapturedFrame showing = Draw(3);
    ASSERT_TRUE(service->showing());
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("advert_lab_video.png")));
    for (auto [x, y] : {std::pair{6, 6}, std::pair{537, 650}, std::pair{1270, 700}}) {
        const ks::Color c = showing.At(x, y);
        EXPECT_LT(ks::test::Brightness(c), 0.1f)
            << "covered at " << x << "," << y << " (the dials lie at the bottom)";
    }
    EXPECT_TRUE(Near(showing.At(300, 300), {0.12f, 0.14f, 0.19f})) << "the advert's card";
    const ks::Color closeBefore = showing.At(1200, 45);
    EXPECT_LT(ks::test::Brightness(closeBefore), 0.1f) << "no close button while it counts down";

    for (int i = 0; i < 200 && !service->closable(); ++i) Draw(1);
    const ks::CapturedFrame done = Draw(2);
    const ks::Color close = done.At(1200, 45);
    EXPECT_GT(close.r, 0.8f) << "the close button once done: " << close.r << " " << close.g << " " << close.b;
    world.Find(kAdvertCloseObject)->GetComponent<ks::Button>()->onClick.Invoke();
    const ks::CapturedFrame after = Draw(20);  // the reward is stored 0.1 s after it comes
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("advert_lab_coins.png")));
    EXPECT_FALSE(service->showing());
    EXPECT_TRUE(Near(after.At(180, 12), strip)) << "the game and its banners are back";
    EXPECT_EQ(world.Find("MagicCoins")->GetComponentInChildren<ks::Text>()->text, "250");
}

}  // namespace
}  // namespace kickstand
