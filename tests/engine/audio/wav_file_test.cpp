// WAV files: what is written reads back, the common encodings decode, and bad files give a reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace ks::test {
namespace {

using Bytes = std::vector<unsigned char>;

// Builds WAV files byte by byte, writes them to the test world's data directory and checks what
// ReadWav or AudioClip::LoadWav makes of them. The Put helpers append little-endian numbers and
// tags, MakeWav assembles them into a file from a Fmt and raw sample bytes, and the fixture's
// Write puts it on disk. Round trips start from a clip and WriteWav instead. A failed read is
// judged by its missing clip and by its error text or the log.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Lowest byte first, as RIFF stores its numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Copies exactly four characters and does not stop at a terminator, so t must have at least four
// bytes, its closing zero included.
void PutTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
}

// The defaults describe a valid format, mono 16-bit PCM at 8 kHz, so a bad-file case changes one
// field and leaves the rest correct.
struct Fmt {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
};

/// A WAV file by hand: a 'fmt ' chunk (optional) and a data chunk whose header may claim more than it holds.
Bytes MakeWav(const Fmt& f, const Bytes& data, bool withFmt = true, std::int64_t claimedDataSize = -1) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers do not rely on the RIFF size
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // a chunk to skip, odd-sized to check the padding
    // The size leaves out the pad byte that keeps chunks on even offsets. A reader that skips only
    // these three bytes would look for the next tag one byte early.
    Put32(b, 3);
    PutTag(b, "abc");  // three bytes and the pad byte (the tag's terminating zero)
    if (withFmt) {
        PutTag(b, "fmt ");
        Put32(b, 16);
        Put16(b, f.tag);
        Put16(b, f.channels);
        Put32(b, f.rate);
        // Bytes a second, then bytes a frame: 16000 and 2 for the default format.
        Put32(b, f.rate * f.channels * f.bits / 8);
        Put16(b, f.channels * f.bits / 8);
        Put16(b, f.bits);
    }
    PutTag(b, "data");
    // A negative claim means the true size. Claiming 4096 with 64 bytes present makes a file that
    // ends in the middle of its samples.
    Put32(b, static_cast<std::uint32_t>(claimedDataSize >= 0 ? claimedDataSize : std::int64_t(data.size())));
    for (unsigned char byte : data) b.push_back(byte);
    return b;
}

class WavFiles : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const auto path = t.dataDir() / name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a reader opens it. Binary mode keeps bytes that look like line ends unchanged.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    TestWorld t;
};

TEST_F(WavFiles, WhatIsWrittenReadsBack) {
    struct Case {
        const char* why;
        int channels;
        WavEncoding encoding;
        // 1/16000 is about two steps of a 16-bit sample (1/32768 each); 0 demands the exact value
        // back.
        float tolerance;
    };
    const Case cases[] = {
        {"mono 16-bit", 1, WavEncoding::Pcm16, 1.0f / 16000},
        {"stereo 16-bit keeps left and right apart", 2, WavEncoding::Pcm16, 1.0f / 16000},
        {"stereo float is exact", 2, WavEncoding::Float32, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<float> samples;
        // Even and odd samples get different sizes, 0.5 and 0.9, which in stereo are left and
        // right, so swapped or mixed channels show up. All stay below full scale and cannot clip.
        for (int i = 0; i < 301 * c.channels; ++i)
            samples.push_back(std::sin(0.37f * i) * (i % 2 ? 0.9f : -0.5f));
        const AudioClipPtr clip = AudioClip::Create("orig", samples, c.channels, 22050);
        const auto path = t.dataDir() / "round.wav";
        ASSERT_TRUE(WriteWav(*clip, path, c.encoding));
        const WavReadResult back = ReadWav(path);
        ASSERT_TRUE(back.clip) << back.error;
        // The name comes from the file, not from the clip that was written.
        EXPECT_EQ(back.clip->name(), "round");
        EXPECT_EQ(back.clip->channels(), c.channels);
        EXPECT_EQ(back.clip->frequency(), 22050);
        ASSERT_EQ(back.clip->samples().size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_NEAR(back.clip->samples()[i], samples[i], c.tolerance) << "sample " << i;
    }
}

TEST_F(WavFiles, IntegerEncodingsDecodeToFullScale) {
    struct Case {
        const char* why;
        unsigned bits;
        Bytes data;  // two samples: the most negative value, then half of full scale
        float second;
    };
    // Signed samples are divided by 2^(bits - 1): 0x8000 is -32768 / 32768 = -1 and 0x4000 is
    // 16384 / 32768 = 0.5. For 8 bits the middle is taken off first: (0xC0 - 128) / 128 = 0.5.
    const Case cases[] = {
        {"8-bit is unsigned around 128", 8, {0x00, 0xC0}, 0.5f},
        {"16-bit", 16, {0x00, 0x80, 0x00, 0x40}, 0.5f},
        {"24-bit", 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, 0.5f},
        {"32-bit", 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fmt f;
        f.bits = c.bits;
        const WavReadResult r = ReadWav(Write("int.wav", MakeWav(f, c.data)));
        ASSERT_TRUE(r.clip) << r.error;
        ASSERT_EQ(r.clip->frames(), 2u);
        EXPECT_FLOAT_EQ(r.clip->samples()[0], -1.0f);
        EXPECT_FLOAT_EQ(r.clip->samples()[1], c.second);
    }
}

TEST_F(WavFiles, BadFilesGiveNoClipAndSayWhy) {
    Fmt fiveChannels;
    fiveChannels.channels = 5;
    Fmt twelveBits;
    twelveBits.bits = 12;
    Fmt adpcm;
    adpcm.tag = 2;
    Fmt noRate;
    noRate.rate = 0;
    struct Case {
        const char* why;
        Bytes bytes;
        // Only a fragment of the message has to match, so the wording around it may change.
        const char* reason;
    };
    // 32 valid samples of silence in the default format, so the header alone is to blame where
    // these are used.
    const Bytes someSamples(64, 0);
    const Case cases[] = {
        {"empty file", {}, "not a RIFF/WAVE file"},
        {"some other format", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE file"},
        {"no format chunk", MakeWav({}, someSamples, /*withFmt=*/false), "no 'fmt ' chunk"},
        {"cut off in the middle of the samples", MakeWav({}, someSamples, true, 4096), "truncated"},
        {"surround", MakeWav(fiveChannels, someSamples), "5 channels"},
        {"odd sample size", MakeWav(twelveBits, someSamples), "12-bit"},
        {"compressed", MakeWav(adpcm, someSamples), "format tag 2"},
        {"no sample rate", MakeWav(noRate, someSamples), "sample rate 0"},
        {"no samples", MakeWav({}, {}), "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const WavReadResult r = ReadWav(Write("bad.wav", c.bytes));
        EXPECT_FALSE(r.clip);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST_F(WavFiles, LoadingABadFileLogsAnErrorNamingItAndGivesNoClip) {
    const auto path = Write("broken.wav", {'R', 'I', 'F', 'F'});
    // The errors are expected, so they are kept off the console. The switch is static and has to
    // be turned back on for later tests; the log checked below still receives them.
    Log::SetStderrEnabled(false);
    EXPECT_EQ(AudioClip::LoadWav(path.string()), nullptr);
    EXPECT_EQ(AudioClip::LoadWav((t.dataDir() / "missing.wav").string()), nullptr);
    Log::SetStderrEnabled(true);
    // The quote after the file name ties the reason to that file within one message.
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "broken.wav\": not a RIFF/WAVE file"));
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "missing.wav\": the file does not exist"));
}

}  // namespace
}  // namespace ks::test
