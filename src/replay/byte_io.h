#pragma once
// Little-endian bytes in and out, for the replay file. The reader never reads past its end: every
// read says whether the bytes were there, so a decoder can name what a short file lacks.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kickstand {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    /// Seven bits a byte, low first; the high bit says more follow.
    void VarU32(std::uint32_t v) {
        while (v >= 0x80u) {
            out_.push_back(static_cast<std::uint8_t>(v | 0x80u));
            v >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(v));
    }
    /// Small magnitudes of either sign in few bytes (zig-zag).
    void VarI32(std::int32_t v) {
        VarU32((static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
    }
    /// A text of at most 255 bytes, its length first (longer texts are cut).
    void Str8(std::string_view s) {
        const std::size_t n = s.size() < 255 ? s.size() : 255;
        U8(static_cast<std::uint8_t>(n));
        Bytes({reinterpret_cast<const std::uint8_t*>(s.data()), n});
    }
    void Bytes(std::span<const std::uint8_t> bytes) {
        if (bytes.empty()) return;
        const std::size_t at = out_.size();
        out_.resize(at + bytes.size());
        std::memcpy(out_.data() + at, bytes.data(), bytes.size());
    }
    /// Overwrites a u32 written earlier at `offset` (lengths known only later).
    void PatchU32(std::size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::size_t size() const { return out_.size(); }

private:
    void Little(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return at_; }
    std::size_t remaining() const { return bytes_.size() - at_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    bool U8(std::uint8_t& v) { return Little(v); }
    bool U16(std::uint16_t& v) { return Little(v); }
    bool U32(std::uint32_t& v) { return Little(v); }
    bool U64(std::uint64_t& v) { return Little(v); }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = std::bit_cast<float>(u);
        return true;
    }
    /// False when the bytes end first or the number needs more than 32 bits.
    bool VarU32(std::uint32_t& v) {
        v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_ >= bytes_.size()) return false;
            const std::uint8_t b = bytes_[at_++];
            if (shift == 28 && (b & 0xF0u) != 0) return false;
            v |= static_cast<std::uint32_t>(b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0) return true;
        }
        return false;
    }
    bool VarI32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!VarU32(u)) return false;
        v = static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1u)));
        return true;
    }
    bool Str8(std::string& s) {
        std::uint8_t n = 0;
        if (!U8(n) || remaining() < n) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return true;
    }
    /// The next n bytes, if there are that many.
    bool Bytes(std::size_t n, std::span<const std::uint8_t>& out) {
        if (remaining() < n) return false;
        out = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }

private:
    template <class T>
    bool Little(T& v) {
        if (remaining() < sizeof(T)) return false;
        std::uint64_t u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        v = static_cast<T>(u);
        at_ += sizeof(T);
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace kickstand
