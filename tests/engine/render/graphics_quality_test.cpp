// The quality levels as data: the game's own file reads cleanly and orders the levels by cost; a
// bad field is named in the log and keeps its default; a missing file keeps every default.

#include "engine/render/graphics_quality.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ks {
namespace {

// Checks how graphics.json becomes quality levels and settings, first with the game's own file and
// then with files the tests write. For the latter, the fixture points Resources at a temporary
// directory, Write puts the text there, and the loaders read it while a LogCapture created
// beforehand collects their complaints. Levels are indexed 0 for low, 1 for medium and 2 for high,
// the same numbers as the enum's values.
TEST(GraphicsQuality, TheGameFileReadsWithoutErrorsAndCostsGrowFromLowToHigh) {
    LogCapture log;
    const auto levels = LoadQualityLevels();
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    const QualityLevel &low = levels[0], &medium = levels[1], &high = levels[2];
    EXPECT_LE(low.shadowMapSize, medium.shadowMapSize);
    EXPECT_LE(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LE(low.shadowDistance, high.shadowDistance);
    EXPECT_LE(low.lodDistanceScale, high.lodDistanceScale);
    EXPECT_TRUE(low.dynamicRenderScale);
    EXPECT_FALSE(high.dynamicRenderScale) << "High draws every pixel";
    EXPECT_FLOAT_EQ(high.renderScale, 1.0f);
}

class QualityFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        root_ = std::filesystem::path(::testing::TempDir()) / ("ks-quality-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        // The root outlives the fixture, so it is taken off the directory before that is deleted;
        // later tests would otherwise look for files in a place that is gone.
        Resources::SetRoot({});
        std::filesystem::remove_all(root_);
    }
    // Opening the file cuts off its old content, and the temporary stream closes at the end of the
    // statement, so the text is on disk before a loader runs.
    void Write(const char* text) { std::ofstream(root_ / "graphics.json") << text; }
    std::filesystem::path root_;
};

TEST_F(QualityFile, ABadFieldIsNamedAndKeepsItsDefault) {
    // One field of the wrong type, one out of range and one good, all in the same level; medium is
    // left out altogether.
    Write(R"({"low": {"shadowMapSize": "big", "renderScale": 3.0, "shadowDistance": 30},
              "high": {"trilinear": false}})");
    LogCapture log;
    const auto levels = LoadQualityLevels();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "graphics.json: low.shadowMapSize")) << "names file and field";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "graphics.json: low.renderScale"));
    EXPECT_EQ(levels[0].shadowMapSize, DefaultQualityLevel(GraphicsQuality::Low).shadowMapSize);
    EXPECT_FLOAT_EQ(levels[0].renderScale, 1.0f) << "clamped into its range";
    EXPECT_FLOAT_EQ(levels[0].shadowDistance, 30.0f) << "good fields beside bad ones still count";
    EXPECT_FALSE(levels[2].trilinear);
    EXPECT_EQ(levels[1].shadowMapSize, DefaultQualityLevel(GraphicsQuality::Medium).shadowMapSize)
        << "a level the file leaves out keeps its defaults";
}

TEST_F(QualityFile, AMissingOrBrokenFileKeepsTheBuiltInLevels) {
    // The null case must come first: the directory starts empty, so the file is really missing
    // then, and the broken text written in the second pass stays on disk.
    for (const char* text : {static_cast<const char*>(nullptr), "{ not json"}) {
        if (text) Write(text);
        // A new capture for each pass, so the first warning can't satisfy the second check.
        LogCapture log;
        const auto levels = LoadQualityLevels();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "graphics.json"));
        EXPECT_EQ(levels[2].shadowMapSize, DefaultQualityLevel(GraphicsQuality::High).shadowMapSize);
    }
}

TEST_F(QualityFile, TheSoftwareRasterisersThreadsAreReadWithinTheirRange) {
    struct Case {
        const char* text;
        int threads;
        bool error;
    };
    // Numbers outside 0 to 64 are logged and pulled to the nearest end, so -2 gives 0 and 500
    // gives 64. Text gives the default 0, and leaving the field out gives the same 0 without an
    // error.
    for (const Case& c : {Case{R"({})", 0, false}, Case{R"({"softwareRasteriserThreads": 6})", 6, false},
                          Case{R"({"softwareRasteriserThreads": -2})", 0, true},
                          Case{R"({"softwareRasteriserThreads": 500})", 64, true},
                          Case{R"({"softwareRasteriserThreads": "many"})", 0, true}}) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        LogCapture log;
        EXPECT_EQ(LoadGraphicsSettings().softwareRasteriserThreads, c.threads);
        EXPECT_EQ(log.Contains(LogLevel::Error, "graphics.json: softwareRasteriserThreads"), c.error);
    }
}

TEST(GraphicsQuality, NamesAndStoredNumbersReadBackOnlyForRealLevels) {
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        EXPECT_EQ(ParseQuality(QualityName(q)), q);
        EXPECT_EQ(QualityFromIndex(static_cast<int>(q)), q);
    }
    EXPECT_EQ(ParseQuality("HIGH"), GraphicsQuality::High);
    // Unknown names, and numbers just past either end of 0 to 2, give no level at all instead of
    // the nearest one.
    EXPECT_EQ(ParseQuality("ultra"), std::nullopt);
    EXPECT_EQ(QualityFromIndex(3), std::nullopt);
    EXPECT_EQ(QualityFromIndex(-1), std::nullopt);
}

}  // namespace
}  // namespace ks
