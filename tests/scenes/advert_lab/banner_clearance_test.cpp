// The advert banners show while the bike stands: the full-width one along the top and the standard
// one along the bottom. On every screen shape the touch controls (the top row too) and the dials keep
// clear of the strips that show, and the controls stay where they went when the bike sets off and the
// banners go, so nothing moves under a thumb.

#include <gtest/gtest.h>

#include "advert_lab_fixture.h"
#include "bike/touch/touch_layout.h"
#include "bike/touch/touch_overlay.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/prefabs/touch_controls.h"
#include "scenes/prefabs/touch_dial_clearance.h"
#include "scenes/touch_target_checks.h"

namespace kickstand::test {
namespace {

class BannerClearanceScreens : public ::testing::Test {
protected:
    void TearDown() override {
        ks::Screen::SetSize(1280, 720);
        ks::Screen::SetDpi(96.0f);
        ks::SafeArea::SetInsets({});
    }
};

TEST_F(BannerClearanceScreens, TheControlsAndTheDialsKeepClearOfShowingBanners) {
    const TouchScreenCase cases[] = {
        {"the desktop window", 1280, 720, 96.0f, {}},
        {"4:3 tablet", 2048, 1536, 264.0f, {}},
        {"small 4:3", 1024, 768, 132.0f, {}},
        {"19.5:9 notch on both sides", 2340, 1080, 420.0f, {90, 90, 0, 30}},
        {"20:9 notch on the right", 2400, 1080, 400.0f, {0, 110, 0, 40}},
    };
    for (const TouchScreenCase& c : cases) {
        SCOPED_TRACE(c.why);
        ks::Screen::SetSize(c.w, c.h);
        ks::Screen::SetDpi(c.dpi);
        ks::SafeArea::SetInsets(c.insets);
        AdvertLabRun lab({}, 100);
        lab.tw.prefs().SetInt(kTouchControlsKey, 1);
        lab.tw.world().FindObjectOfType<TouchOverlay>()->Show(true);
        lab.tw.Step(3);
        const std::vector<ks::Rect> strips = ShowingBannerStrips(lab.tw.world());
        ASSERT_EQ(strips.size(), 2u) << "the top and the bottom banner show while the bike stands";

        ks::Handle<MySpeedometer> dials = lab.tw.world().FindObjectOfType<MySpeedometer>();
        ASSERT_TRUE(dials);
        const DialFaces faces{{dials->GUIDashboard->width(), dials->GUIDashboard->height()},
                              {dials->chronoTex->width(), dials->chronoTex->height()},
                              {dials->dashboardArrow->width(), dials->dashboardArrow->height()}};
        const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        const auto dialRects = DialScreenRects(faces, w, h, dials->bottomCover);
        for (const ks::Rect& dial : dialRects)
            for (const ks::Rect& strip : strips) EXPECT_FALSE(dial.Overlaps(strip)) << "a banner over a dial";

        std::vector<ks::Rect> keepClear(dialRects.begin(), dialRects.end());
        keepClear.insert(keepClear.end(), strips.begin(), strips.end());
        const auto rectOf = [&](const char* t) {
            return lab.tw.Find(t)->GetComponent<ks::RectTransform>()->screenRect();
        };
        ExpectTouchTargetsUsable(rectOf, MinTouchTargetPixels(c.dpi), ks::SafeArea::Of(w, h), keepClear);

        const ks::Rect throttle = rectOf("Acelerador"), esp = rectOf("Button_E");
        lab.tw.Press("Up");
        for (int i = 0; i < 1000 && MyBike::bikeSpeed < 10.0f; ++i) lab.tw.Step();
        EXPECT_TRUE(ShowingBannerStrips(lab.tw.world()).empty()) << "no banner over a moving bike";
        EXPECT_EQ(rectOf("Acelerador").y, throttle.y) << "the throttle stays under the thumb";
        EXPECT_EQ(rectOf("Button_E").y, esp.y);
        EXPECT_EQ(lab.tw.Problems(), "");
    }
}

}  // namespace
}  // namespace kickstand::test
