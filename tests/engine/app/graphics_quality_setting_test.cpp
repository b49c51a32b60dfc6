// The player's graphics quality: saved as "graphics_quality" and read back on the next run;
// --quality wins for its run without touching the saved choice; with nothing saved a software
// rasteriser starts on Low and a GPU on High; a stored value that is no level is logged.

#include "engine/app/graphics_quality_setting.h"

#include <gtest/gtest.h>

#include "engine/store/pref_store.h"
#include "support/test_world.h"

namespace ks {
namespace {

TEST(GraphicsQualitySetting, SavedChoiceCommandLineAndDefaults) {
    auto run = [](const char* quality) {
        AppOptions o;
        if (quality) o.quality = quality;
        return o;
    };
    {
        test::TestWorld t;
        EXPECT_EQ(ChooseGraphicsQuality(run(nullptr), true), GraphicsQuality::Low) << "software: Low";
        EXPECT_EQ(ChooseGraphicsQuality(run(nullptr), false), GraphicsQuality::High) << "GPU: High";
        SaveGraphicsQuality(GraphicsQuality::Medium);
        EXPECT_EQ(t.prefs().GetInt(kGraphicsQualityKey, -1), 1);
        EXPECT_EQ(ChooseGraphicsQuality(run(nullptr), true), GraphicsQuality::Medium) << "the saved choice";
        EXPECT_EQ(ChooseGraphicsQuality(run(nullptr), false), GraphicsQuality::Medium);
        EXPECT_EQ(ChooseGraphicsQuality(run("high"), true), GraphicsQuality::High) << "--quality wins";
        EXPECT_EQ(t.prefs().GetInt(kGraphicsQualityKey, -1), 1) << "and leaves the saved choice alone";
    }
}

TEST(GraphicsQualitySetting, AStoredValueThatIsNoLevelIsLoggedAndIgnored) {
    test::TestWorld t;
    t.prefs().SetInt(kGraphicsQualityKey, 7);
    t.log().Clear();
    EXPECT_EQ(ChooseGraphicsQuality({}, true), GraphicsQuality::Low);
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "graphics_quality 7")) << t.Problems();
}

}  // namespace
}  // namespace ks
