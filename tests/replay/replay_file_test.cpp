// The replay file: a run written and read back is the same run; every kind of bad file is refused
// with its own message and never crashes the reader; writing is whole or nothing.

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "replay/replay_file.h"
#include "sample_runs.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Floats are compared for equality, not nearness: the format has to bring back the exact values.
void ExpectSameRun(const RunRecord& a, const RunRecord& b) {
    EXPECT_EQ(a.header.gameVersion, b.header.gameVersion);
    EXPECT_EQ(a.header.missionId, b.header.missionId);
    EXPECT_EQ(a.header.bikeIndex, b.header.bikeIndex);
    EXPECT_EQ(a.header.tuningDigest, b.header.tuningDigest);
    EXPECT_EQ(a.header.startPosition, b.header.startPosition);
    EXPECT_EQ(a.header.startRotation.w, b.header.startRotation.w);
    EXPECT_EQ(a.header.startRotation.y, b.header.startRotation.y);
    EXPECT_EQ(a.header.physicsStep, b.header.physicsStep);
    EXPECT_EQ(a.header.runTime, b.header.runTime);
    EXPECT_EQ(a.header.passed, b.header.passed);
    EXPECT_EQ(a.header.startLineTick, b.header.startLineTick);
    EXPECT_TRUE(a.inputs == b.inputs);
    EXPECT_TRUE(a.poses == b.poses);
}

// Reads four bytes, lowest first: 58 02 00 00 in hex gives 0x258, which is 600. The top byte is
// cast before its shift because a plain byte is promoted to int, where a value of 0x80 or more
// would run into the sign bit. The caller must make sure that at + 3 is inside the buffer.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
/// A new checksum, so a test reaches the check behind it.
void Reseal(Bytes& b) {
    // The checksum covers everything before the last four bytes, the magic included. The buffer
    // must hold at least four bytes, or the unsigned subtraction wraps round.
    Put32(b, b.size() - 4, static_cast<std::uint32_t>(crc32(0L, b.data(), static_cast<uInt>(b.size() - 4))));
}

/// Where each section of an encoded file starts.
struct Layout {
    // Fixed start of the file: eight bytes of magic, two of version, two of header length, then
    // the header from byte 12.
    std::size_t version = 8, headerLength = 10, header = 12, inputCounts, inputTrack, poseCounts, poseTrack,
                checksum, end;
    std::size_t ticksField;
    // Expects a whole, valid file, since nothing here checks bounds. Each track is preceded by
    // three 32-bit counts, the last being its stored length in bytes. With a header of 100 bytes,
    // the input counts start at 112 and the input track at 124; if its length is 50, the pose
    // counts start at 174 and the pose track at 186.
    explicit Layout(const Bytes& b) {
        const std::size_t h = b[10] | (b[11] << 8);
        inputCounts = header + h;
        // The header ends with two 32-bit fields, the tick count and then the starting line's
        // tick, so they are found by counting back from its end, whatever the length of the fields
        // before them.
        ticksField = inputCounts - 8;
        inputTrack = inputCounts + 12;
        poseCounts = inputTrack + Get32(b, inputCounts + 8);
        poseTrack = poseCounts + 12;
        checksum = poseTrack + Get32(b, poseCounts + 8);
        end = checksum + 4;
    }
};

// Returns only the reader's message, which is empty when the file is accepted. With the default
// expectations a sample run's own digest is not objected to.
std::string Decode(const Bytes& b, const ReplayExpectations& expect = {}) {
    RunRecord out;
    return DecodeReplay(b, expect, out);
}

TEST(ReplayFile, ARunComesBackExactlyThroughTheFile) {
    ks::test::TestWorld tw;
    const RunRecord run = test::SampleRun(3000);
    // The test does not create the "runs" folder; the writer has to.
    const std::filesystem::path file = tw.dataDir() / "runs" / "a.ksreplay";
    ASSERT_EQ(WriteReplayFile(file, run), "");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    ks::Result<RunRecord> back = ReadReplayFile(file, {.tuningDigest = run.header.tuningDigest});
    ASSERT_TRUE(back) << back.error();
    ExpectSameRun(run, *back);
}

TEST(ReplayFile, AnEmptyRunAndARunOfOneTickRoundTrip) {
    for (const std::size_t ticks : {0u, 1u}) {
        SCOPED_TRACE(ticks);
        const RunRecord run = test::SampleRun(ticks);
        RunRecord back;
        ASSERT_EQ(DecodeReplay(EncodeReplay(run), {}, back), "");
        ExpectSameRun(run, back);
    }
}

TEST(ReplayFile, PositionsFarApartAndAnglesAcrossTheFullTurnRoundTrip) {
    RunRecord run = test::SampleRun(4);
    // These two positions lie 4,000,000,000 apart, more than a signed 32-bit integer can hold, so
    // a codec working on the change between ticks must cope with that.
    run.poses[0].v[kRootPosition] = 2'000'000'000;
    run.poses[1].v[kRootPosition] = -2'000'000'000;
    // From 35999 to 0 is one unit across the full turn. The next change, 18000, is exactly half a
    // turn, where both directions are equally long, and the last goes back by 17999. Each value
    // must come back as it was, not merely as an equivalent angle.
    run.poses[0].v[kRootAngles] = 35999;
    run.poses[1].v[kRootAngles] = 0;
    run.poses[2].v[kRootAngles] = 18000;
    run.poses[3].v[kRootAngles] = 1;
    RunRecord back;
    ASSERT_EQ(DecodeReplay(EncodeReplay(run), {}, back), "");
    EXPECT_TRUE(run.poses == back.poses);
}

TEST(ReplayFile, BadFilesAreRefusedEachWithItsOwnReason) {
    const RunRecord run = test::SampleRun(600);
    const Bytes good = EncodeReplay(run);
    const Layout at(good);
    // The cases below cut and patch at these offsets, so a layout that misses the real end would
    // aim them at the wrong fields.
    ASSERT_EQ(at.end, good.size());
    // Cut files get no new checksum, yet the expected message names the section that ran out: the
    // length checks have to come before the checksum check.
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    // Resealing lets a changed field reach the check meant for it. The flipped-bit cases pass
    // false because there the stale checksum is the thing under test.
    auto changed = [&](const std::function<void(Bytes&)>& change, bool reseal = true) {
        Bytes b = good;
        change(b);
        if (reseal) Reseal(b);
        return b;
    };
    struct Case {
        const char* why;
        Bytes bytes;
        std::string message;
        ReplayExpectations expect{};
    };
    Bytes random(700);
    // A fixed seed makes the same 700 bytes on every run, so a failure can be repeated. The top
    // eight bits are used because the low bits of such a generator repeat quickly.
    std::uint32_t state = 99;
    for (auto& byte : random)
        byte = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    // Each message is a fragment to be found in the reader's line, with the patched number in
    // decimal: 0x7fffffff shows up as 2147483647. A claimed size of 0xfffffff0 can be refused from
    // the counts alone, since zlib's format cannot expand data by more than roughly 1032 to 1.
    const Case cases[] = {
        {"empty", {}, "the file is empty"},
        {"cut inside the magic", cut(5), "cut short in the magic"},
        {"cut after the magic", cut(at.version), "cut short in the format version"},
        {"cut after the version", cut(at.headerLength), "cut short in the header length"},
        {"cut after the header length", cut(at.header), "cut short in the header"},
        {"cut inside the header", cut(at.header + 9), "cut short in the header"},
        {"cut after the header", cut(at.inputCounts), "cut short in the input track's counts"},
        {"cut after the input counts", cut(at.inputTrack), "cut short in the input track"},
        {"cut inside the input track", cut(at.inputTrack + 20), "cut short in the input track"},
        {"cut after the input track", cut(at.poseCounts), "cut short in the pose track's counts"},
        {"cut after the pose counts", cut(at.poseTrack), "cut short in the pose track"},
        {"cut inside the pose track", cut(at.poseTrack + 10), "cut short in the pose track"},
        {"cut after the pose track", cut(at.checksum), "cut short in the checksum"},
        {"cut inside the checksum", cut(at.checksum + 2), "cut short in the checksum"},
        {"bytes after the end", changed([](Bytes& b) { b.push_back(0); }, false), "stray bytes after"},
        {"wrong magic", changed([](Bytes& b) { b[0] = 'X'; }), "not a replay file"},
        {"format version + 1", changed([](Bytes& b) { b[8] = kReplayFormatVersion + 1; }),
         "format version is 2, this game reads version 1"},
        {"header length too small", changed([](Bytes& b) { b[10] = 3, b[11] = 0; }),
         "header length 3 is below"},
        {"input track longer than the file",
         changed([&](Bytes& b) { Put32(b, at.inputCounts + 8, 0x7fffffffu); }),
         "cut short in the input track (2147483647 bytes needed"},
        {"more runs than the input bytes hold",
         changed([&](Bytes& b) { Put32(b, at.inputCounts, 0x40000000u); }), "claims 1073741824 runs in"},
        {"an input track that would inflate past zlib's ratio",
         changed([&](Bytes& b) { Put32(b, at.inputCounts + 4, 0xfffffff0u); }),
         "input track claims 4294967280 bytes from"},
        {"pose track longer than the file",
         changed([&](Bytes& b) { Put32(b, at.poseCounts + 8, 0xffffffffu); }),
         "cut short in the pose track (4294967295 bytes needed"},
        {"a pose track that would inflate past zlib's ratio",
         changed([&](Bytes& b) { Put32(b, at.poseCounts + 4, 0xfffffff0u); }),
         "pose track claims 4294967280 bytes"},
        {"a pose track too short for its ticks", changed([&](Bytes& b) { Put32(b, at.poseCounts + 4, 10u); }),
         "pose track's 10 bytes cannot hold 600 ticks"},
        {"a starting line after the last tick", changed([&](Bytes& b) { Put32(b, at.ticksField + 4, 601u); }),
         "its starting line lies at tick 601, after its last tick 600"},
        {"more ticks than a run may have", changed([&](Bytes& b) { Put32(b, at.ticksField, 4'000'000u); }),
         "more than the 360000"},
        {"header and pose track disagree on the ticks",
         changed([&](Bytes& b) { Put32(b, at.ticksField, 601u); }),
         "its pose track holds 600 ticks, its header 601"},
        {"one tick more than the input track holds", changed([&](Bytes& b) {
             // Both the header and the pose counts are raised to 601, so they agree and the check
             // between them passes. The input track still adds up to 600 and has to be what gives
             // the file away. Raising only the header, as in the case before, stops at the earlier
             // check.
             Put32(b, at.ticksField, 601u);
             Put32(b, at.poseCounts, 601u);
         }),
         "the input track holds 600 ticks, the run 601"},
        {"a flipped bit in the pose track", changed([&](Bytes& b) { b[at.poseTrack + 3] ^= 4; }, false),
         "checksum does not match"},
        {"a flipped bit in the input track", changed([&](Bytes& b) { b[at.inputTrack + 2] ^= 1; }, false),
         "checksum does not match"},
        {"a damaged pose stream with a good checksum",
         changed([&](Bytes& b) { b[at.poseTrack + 5] ^= 0x55; }), "pose track"},
        {"another tuning digest",
         good,
         "recorded with other bike or level data (tuning digest 1234567890abcdef",
         {.tuningDigest = 42}},
        {"random bytes", random, "not a replay file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string message = Decode(c.bytes, c.expect);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // A line break would split the reason over several lines wherever it is logged.
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
    // Shows that the refusals above come from the changes made, and that a matching digest is let
    // through.
    EXPECT_EQ(Decode(good, {.tuningDigest = run.header.tuningDigest}), "") << "the good file itself is read";
}

TEST(ReplayFile, NoSingleDamagedByteCrashesTheReader) {
    // Every byte changed in turn, the checksum made good again so the decoders behind it see the damage.
    const Bytes good = EncodeReplay(test::SampleRun(200));
    // Some changes may still leave a valid file, for example one that only alters a stored value,
    // so no exact number of refusals is expected. The main check is that the loop reaches its end.
    int refused = 0;
    // The last four bytes are left out because Reseal would overwrite any damage there: in a file
    // of 100 bytes, i stops at 95.
    for (std::size_t i = 0; i + 4 < good.size(); ++i)
        for (const std::uint8_t x : {0x01, 0x80, 0xff}) {
            Bytes b = good;
            // The masks flip the lowest bit, the highest bit and all eight; none is zero, so the
            // byte really changes.
            b[i] ^= x;
            Reseal(b);
            refused += !Decode(b).empty();
        }
    EXPECT_GT(refused, 0);
}

TEST(ReplayFile, TheReadersLineNamesTheFile) {
    ks::test::TestWorld tw;
    const std::filesystem::path file = tw.dataDir() / "broken.ksreplay";
    // The file holds just the eight bytes of magic, so the two-byte version is the first thing
    // missing. The unnamed stream closes at the end of this statement, which puts the bytes in the
    // file before it is read.
    std::ofstream(file) << "KSREPLAY";
    const ks::Result<RunRecord> r = ReadReplayFile(file);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(),
              "Replay \"" + file.string() +
                  "\" refused: the file is cut short in the format version (2 bytes needed, 0 there)");
    const ks::Result<RunRecord> missing = ReadReplayFile(tw.dataDir() / "none.ksreplay");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("none.ksreplay\" refused: it cannot be read"), std::string::npos);
}

TEST(ReplayFile, AMissionIdThatCouldClimbOutOfTheFolderIsNeverWritten) {
    ks::test::TestWorld tw;
    // The ids cover a step to the parent folder, an empty name, a path separator and a space.
    for (const char* id : {"../x", "", "a/b", "mission one"}) {
        SCOPED_TRACE(id);
        RunRecord run = test::SampleRun(3);
        run.header.missionId = id;
        const std::string error = WriteReplayFile(tw.dataDir() / "x.ksreplay", run);
        EXPECT_NE(error.find("is not a mission id"), std::string::npos) << error;
    }
    // The refusal comes before the target is created, so no empty or partial file stays behind.
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "x.ksreplay"));
}

TEST(ReplayFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    ks::test::TestWorld tw;
    const std::filesystem::path file = tw.dataDir() / "best.ksreplay";
    ASSERT_EQ(WriteReplayFile(file, test::SampleRun(10)), "");
    // A folder where the temporary file must go: opening it fails.
    std::filesystem::create_directory(file.string() + ".tmp");
    const std::string error = WriteReplayFile(file, test::SampleRun(20));
    EXPECT_NE(error.find("not written: \"" + file.string() + ".tmp\" cannot be opened"), std::string::npos)
        << error;
    const ks::Result<RunRecord> kept = ReadReplayFile(file);
    ASSERT_TRUE(kept) << kept.error();
    // Ten ticks identify the first run; the one that failed to be written had twenty.
    EXPECT_EQ(kept->ticks(), 10u);
}

}  // namespace
}  // namespace kickstand
