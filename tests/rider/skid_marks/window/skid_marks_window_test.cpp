// Skid marks drawn in a real window (under Xvfb where there is no display): a rear-brake slide's
// trail on the tarmac, saved as a picture, with the marks shown darker than the ground they lie on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "support/window_test.h"
#include "trail_ride.h"

namespace kickstand::test {
namespace {

float Luminance(ks::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// Pixels that the marks make clearly darker than the bare tarmac.
int DarkenedPixels(const ks::CapturedFrame& with, const ks::CapturedFrame& without) {
    int darker = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (Luminance(with.At(x, y)) < 0.5f * Luminance(without.At(x, y))) ++darker;
    return darker;
}

/// The mark halfway along the trail, in the order laid. A curved trail's average position lies off
/// the trail, inside the bend; this lies on it.
ks::Vector3 TrailMiddle(const std::vector<ks::GameObject*>& marks) {
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < marks.size(); ++i)
        along.push_back(
            along.back() +
            (marks[i]->transform().position() - marks[i - 1]->transform().position()).magnitude());
    const auto half = std::lower_bound(along.begin(), along.end(), along.back() * 0.5f);
    return marks[static_cast<std::size_t>(half - along.begin())]->transform().position();
}

TEST(SkidMarksWindow, ASlideLeavesADarkTrailOnTheTarmac) {
    std::shared_ptr<ks::Window> window = ks::test::OpenTestWindow(960, 540);
    if (!window) return;
    auto world = std::make_unique<ks::World>();
    ks::Renderer& renderer = world->AddSystem<ks::Renderer>(window);
    world->LoadSceneNow("Trail", [](ks::World& w) {
        BuildTrailLook(w);
        BuildTrailRide(w);
    });

    RideTrail(*world, 0.02f);
    const auto marks = TrailMarks(*world);
    ASSERT_GE(marks.size(), 15u) << "the slide should leave a trail; speed " << MyBikeSpeedForTest();
    FrameTrail(*world, TrailMiddle(marks));

    world->Frame(0.02f);
    const ks::CapturedFrame withMarks = renderer.CaptureFrame();
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("skid_marks.png")));

    for (ks::GameObject* m : TrailMarks(*world)) m->SetActive(false);
    world->Frame(0.02f);
    const ks::CapturedFrame without = renderer.CaptureFrame();
    EXPECT_GT(DarkenedPixels(withMarks, without), 1500) << "the trail is drawn, darker than the ground";
    EXPECT_EQ(DarkenedPixels(without, without), 0);
    const ks::Color tarmac = without.At(without.width / 2, without.height / 2);
    EXPECT_GT(Luminance(tarmac), 0.2f) << "the tarmac under the trail is light enough to show it";
    const ks::Color mark = withMarks.At(withMarks.width / 2, withMarks.height / 2);
    EXPECT_LT(Luminance(mark), 0.5f * Luminance(tarmac)) << "the trail's centre is on the screen's centre";
}

}  // namespace
}  // namespace kickstand::test
