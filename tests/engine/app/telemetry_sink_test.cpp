// The telemetry sink: one header, one row per physics tick after the tick's FixedUpdates, numbers
// written the same on every machine, and a file that cannot be written is a logged no-op.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/telemetry_sink.h"
#include "engine/core/behaviour.h"
#include "support/test_world.h"

namespace ks {
namespace {

// A file that does not exist reads as an empty string, so a missing file shows up as a text
// mismatch in the caller.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Counts its physics ticks, so the rows show they come after the tick's FixedUpdate.
class TickCounter final : public Behaviour {
public:
    long long ticks = 0;
    void FixedUpdate() override { ++ticks; }
};

TEST(TelemetryRow, WritesFixedDecimalsIntegersAndFlagsSeparatedByCommas) {
    struct Case {
        double value;
        int decimals;
        const char* text;
        const char* why;
    };
    // The sign is dropped for an exact negative zero only. A value that merely rounds to zero
    // keeps it, so -0.00001 at 3 decimals is written as -0.000.
    const Case cases[] = {
        {1.0 / 3.0, 4, "0.3333", "rounded to the decimals asked for"},
        {-2.5, 1, "-2.5", "negative numbers keep their sign"},
        {-0.0, 3, "0.000", "no negative zero, so equal rides give equal text"},
        {-0.00001, 3, "-0.000", "a tiny negative still shows its sign"},
        {12345.678, 0, "12346", "no decimal point without decimals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TelemetryRow row;
        row.Add(c.value, c.decimals);
        EXPECT_EQ(row.text(), c.text);
    }
    TelemetryRow row;
    // Add returns the row, so calls chain, and the comma goes between values with none at the end.
    // Flags are written as 1 and 0.
    row.Add(0.02, 2).Add(7LL).Add(true).Add(false);
    EXPECT_EQ(row.text(), "0.02,7,1,0");
}

TEST(TelemetryRow, ALineTooLongIsCutAndSaysSo) {
    TelemetryRow row;
    // Each value is the 10 characters 123456.000 plus a comma, so 200 of them need about 2200
    // characters against a limit of 512.
    for (int i = 0; i < 200; ++i) row.Add(123456.0, 3);
    EXPECT_TRUE(row.overflowed());
    EXPECT_LE(row.text().size(), 512u);
    // Clear resets the overflow mark along with the text, so a row that was cut can be used again
    // for the next line.
    row.Clear();
    EXPECT_FALSE(row.overflowed());
    EXPECT_EQ(row.text(), "");
}

TEST(TelemetrySink, WritesTheHeaderOnceAndARowPerPhysicsTick) {
    test::TestWorld tw;
    const std::filesystem::path file = tw.dataDir() / "ride.csv";
    TelemetrySink& sink = tw.world().AddSystem<TelemetrySink>(file);
    TickCounter* counter = nullptr;
    tw.Build([&](World& w) { counter = &w.CreateObject("Counter").AddComponent<TickCounter>(); });
    // The source is set after Build because a scene change ends recording, as
    // StopsRecordingWhenTheSceneUnloads shows. The lambda reads counter by reference at each tick,
    // so the pointer has to be filled in by then.
    sink.SetSource("ticks,time",
                   [&](TelemetryRow& row) { row.Add(counter->ticks).Add(Time::fixedTime(), 2); });
    // Frames of 0.05 s: two or three ticks each, and every one gets its row.
    tw.Step(4, 0.05f);
    // Setting a source with the same columns again is accepted and must not write a second header.
    sink.SetSource("ticks,time",
                   [&](TelemetryRow& row) { row.Add(counter->ticks).Add(Time::fixedTime(), 2); });
    // Read opens the file on its own, so rows still buffered in the sink have to be written out
    // first.
    sink.Flush();
    // Four frames of 0.05 s make 0.2 s, which is ten ticks of 0.02 s. The first row already says
    // 1, so a row is taken after the FixedUpdate that raised the count.
    EXPECT_EQ(
        Read(file),
        "ticks,time\n1,0.02\n2,0.04\n3,0.06\n4,0.08\n5,0.10\n6,0.12\n7,0.14\n8,0.16\n9,0.18\n10,0.20\n");
    EXPECT_EQ(sink.rows(), 10);
}

TEST(TelemetrySink, ASourceWithOtherColumnsIsRefusedAndTheFileKeepsItsLayout) {
    test::TestWorld tw;
    const std::filesystem::path file = tw.dataDir() / "ride.csv";
    TelemetrySink& sink = tw.world().AddSystem<TelemetrySink>(file);
    tw.Build([](World&) {});
    sink.SetSource("a", [](TelemetryRow& row) { row.Add(1LL); });
    tw.Step(1);
    sink.SetSource("b,c", [](TelemetryRow& row) { row.Add(2LL).Add(3LL); });
    tw.Step(1);
    sink.Flush();
    // The second row is again a 1: the refused source is dropped and the first one goes on
    // recording.
    EXPECT_EQ(Read(file), "a\n1\n1\n");
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "b,c"));
}

TEST(TelemetrySink, StopsRecordingWhenTheSceneUnloads) {
    test::TestWorld tw;
    const std::filesystem::path file = tw.dataDir() / "ride.csv";
    TelemetrySink& sink = tw.world().AddSystem<TelemetrySink>(file);
    tw.Build([](World&) {});
    sink.SetSource("a", [](TelemetryRow& row) { row.Add(1LL); });
    tw.Step(2);
    tw.Build([](World&) {}, "Next");
    tw.Step(2);
    EXPECT_FALSE(sink.recording());
    // The two rows come from the steps before the scene change. The two steps after it add
    // nothing, although no one cleared the source.
    EXPECT_EQ(sink.rows(), 2);
}

TEST(TelemetrySink, AFileThatCannotBeWrittenIsLoggedAndNothingIsRecorded) {
    test::TestWorld tw;
    // The data folder exists but the three folders below it do not, and the sink is not expected
    // to create them.
    TelemetrySink& sink = tw.world().AddSystem<TelemetrySink>(tw.dataDir() / "no" / "such" / "dir" / "t.csv");
    tw.Build([](World&) {});
    sink.SetSource("a", [](TelemetryRow& row) { row.Add(1LL); });
    tw.Step(3);
    EXPECT_FALSE(sink.recording());
    EXPECT_EQ(sink.rows(), 0);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "telemetry")) << tw.Problems();
}

}  // namespace
}  // namespace ks
