/*
 * Converts between WAV files and clips of float samples. ReadWav loads the whole file, walks its
 * chunks to find the format and the data, has the format checked, and only then decodes the
 * samples into a new clip. Its failures come back as a null clip with a reason in words. WriteWav
 * builds the complete file in memory, header first, and writes it in one go, reporting failure
 * through the log and its return value. Both directions assemble numbers byte by byte, so the
 * machine's own byte order does not matter for them.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

namespace ks {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV is little-endian whatever the machine.
std::uint32_t ReadU32(const unsigned char* p) {
    // Each byte is widened to unsigned before shifting, as a top byte of 128 or more shifted by 24
    // would not fit a signed int.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The fields of the 'fmt ' chunk that decoding needs, held as read until CheckFormat has accepted
// them.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// Expects a format that passed CheckFormat, because the default case takes whatever is not 8, 16
// or 24 bits as four bytes. Integer samples are divided by the size of their most negative value,
// so they land in [-1, 1).
float DecodeSample(const unsigned char* p, const Format& f) {
    switch (f.bitsPerSample) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the sign bit sits in place, and
            // the shift back down copies it. Bytes 00 00 80 become -8388608, which decodes to -1.
            const std::int32_t v =
                static_cast<std::int32_t>(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                          std::uint32_t(p[2]) << 24) >>
                8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            const std::uint32_t bits = ReadU32(p);
            if (f.tag == kFormatFloat) {
                float v;
                std::memcpy(&v, &bits, sizeof v);
                // Infinity or NaN becomes silence, as either would spread through later mixing and
                // filtering.
                return std::isfinite(v) ? v : 0.0f;
            }
            // Goes through double because a float cannot hold every 32-bit integer exactly.
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(bits)) / 2147483648.0);
        }
    }
}

// Returns an empty string when the format can be decoded, otherwise the reason it cannot.
std::string CheckFormat(const Format& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return "unsupported sample encoding (format tag " + std::to_string(f.tag) +
               "); use integer PCM or 32-bit float";
    if (f.channels != 1 && f.channels != 2)
        return std::to_string(f.channels) + " channels; only mono and stereo are supported";
    if (f.sampleRate <= 0 || f.sampleRate > 384000)
        return "sample rate " + std::to_string(f.sampleRate) + " Hz";
    const bool intOk = f.tag == kFormatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                               f.bitsPerSample == 24 || f.bitsPerSample == 32);
    const bool floatOk = f.tag == kFormatFloat && f.bitsPerSample == 32;
    if (!intOk && !floatOk)
        return std::to_string(f.bitsPerSample) + "-bit " + (f.tag == kFormatFloat ? "float" : "integer") +
               " samples are not supported";
    // Decoding steps through tightly packed samples, so padded blocks are refused. This also
    // guarantees a block size above zero for the division in ReadWav. 16-bit stereo must give 2 *
    // 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8)
        return "block size " + std::to_string(f.blockAlign) + " does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) + " bits";
    return {};
}

WavReadResult Fail(std::string why) {
    return {nullptr, std::move(why)};
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
// Copies exactly four characters, so the tag must have at least that many; "fmt " needs its
// trailing space.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

WavReadResult ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("the file does not exist or cannot be opened");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // The length is tested first, so the comparisons never read beyond a short file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF/WAVE file");

    Format format;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Chunks follow the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size before its
    // body. Stops when fewer than 8 bytes remain, too few for another chunk header.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = ReadU32(chunk + 4);
        const std::size_t bodyStart = at + 8;
        const std::size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return Fail("the 'fmt ' chunk is truncated");
            const unsigned char* f = chunk + 8;
            format.tag = ReadU16(f);
            format.channels = ReadU16(f + 2);
            // A rate too large for an int turns negative here, and CheckFormat then rejects it.
            format.sampleRate = static_cast<int>(ReadU32(f + 4));
            format.blockAlign = ReadU16(f + 12);
            format.bitsPerSample = ReadU16(f + 14);
            if (format.tag == kFormatExtensible) {
                // The real encoding is the first two bytes of the sub-format GUID.
                if (size < 40) return Fail("the extensible 'fmt ' chunk is truncated");
                // The tag is replaced before CheckFormat runs, so an extensible file is judged by
                // its real encoding.
                format.tag = ReadU16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (size > available)
                return Fail("the data chunk claims " + std::to_string(size) + " bytes but only " +
                            std::to_string(available) + " follow (truncated file?)");
            // Only remembered for now, since decoding waits until the walk is over and the format
            // is known. If there are several data chunks, the last one is used.
            data = chunk + 8;
            dataSize = size;
        }
        // Only a chunk of some other kind can get here with too large a size. It ends the walk
        // without an error, and what was found before it still counts.
        if (size > available) break;
        // A body of 5 bytes is followed by one padding byte, so the next chunk starts 8 + 5 + 1 =
        // 14 bytes after this one.
        at = bodyStart + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail("no 'fmt ' chunk");
    // Must come before the block size is used as a divisor below.
    if (std::string why = CheckFormat(format); !why.empty()) return Fail(why);
    if (!data) return Fail("no data chunk");

    // Whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
    // ignored.
    const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
    if (frames == 0) return Fail("the data chunk holds no samples");
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
    std::vector<float> samples(frames * static_cast<std::size_t>(format.channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = DecodeSample(data + i * bytesPerSample, format);
    return {AudioClip::Create(path.stem().string(), std::move(samples), format.channels, format.sampleRate),
            {}};
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, WavEncoding encoding) {
    const bool isFloat = encoding == WavEncoding::Float32;
    const std::uint16_t bits = isFloat ? 32 : 16;
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    const std::span<const float> samples = clip.samples();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * bits / 8);

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    PutU32(out, 36 + dataBytes + (dataBytes & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, isFloat ? kFormatFloat : kFormatPcm);
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(clip.frequency()));
    // Bytes per second: 44100 Hz in 16-bit stereo gives 44100 * 4 = 176400.
    PutU32(out, static_cast<std::uint32_t>(clip.frequency()) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float s : samples) {
        if (isFloat) {
            std::uint32_t v;
            // Copies the bit pattern, so float samples are stored unchanged, even those beyond
            // full scale.
            std::memcpy(&v, &s, sizeof v);
            PutU32(out, v);
        } else {
            // Without the clamp a sample above 1 could exceed the 16-bit range and wrap to the
            // opposite sign. Full scale is stored as 32767, which ReadWav returns as 32767 /
            // 32768, just under 1.
            const float clipped = std::clamp(s, -1.0f, 1.0f);
            PutU16(out,
                   static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
        }
    }
    if (dataBytes & 1) out.push_back(0);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state, so this one test covers opening as well
    // as writing.
    if (!file) {
        Log::Error("audio: cannot write \"" + path.string() + "\"");
        return false;
    }
    return true;
}

}  // namespace ks
