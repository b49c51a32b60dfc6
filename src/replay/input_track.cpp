/*
 * Turns a list of tick inputs into runs of equal ticks, and such bytes back into ticks. Both
 * directions carry the values of the run before along, starting from a default `TickInputs`, so a
 * run stores only what differs and can be read only after the ones before it. The decoder tests
 * each count before it acts on it and stops at the first fault with a text that names it; by then
 * `out` may already hold some ticks.
 */
#include "replay/input_track.h"

#include <bit>

#include "replay/byte_io.h"

namespace kickstand {
namespace {

enum Flag : std::uint8_t {
    kEsp = 1,
    kRearBrake = 2,
    kReverse = 4,
    kRestart = 8,
    kFullRestart = 16,
    kKnownFlags = 31,
};

/// Which values a run changes: bits 0-3 the axes in field order, bit 4 the flags.
constexpr std::uint8_t kFlagsChanged = 16;
// Bits 0 to 4 together; a change byte with a higher bit set is refused when decoding.
constexpr std::uint8_t kKnownChanges = 31;

// The index is also the bit number in the change byte, so reordering this list changes the file
// format.
float& Axis(TickInputs& in, int i) {
    float* axes[] = {&in.Vertical, &in.Horizontal, &in.VerticalMassShift, &in.HorizontalMassShift};
    return *axes[i];
}

std::uint8_t FlagsOf(const TickInputs& in) {
    return static_cast<std::uint8_t>((in.ESPMode ? kEsp : 0) | (in.rearBrakeOn ? kRearBrake : 0) |
                                     (in.reverse ? kReverse : 0) | (in.restartBike ? kRestart : 0) |
                                     (in.fullRestartBike ? kFullRestart : 0));
}

}  // namespace

// A run of 5 ticks that differs from the one before in `Horizontal` and `reverse` has changes 2 +
// 16 = 18 and takes 7 bytes: count 5, the 18, four bytes of float, one byte of flags.
std::uint32_t EncodeInputTrack(std::span<const TickInputs> inputs, std::vector<std::uint8_t>& out) {
    ByteWriter w(out);
    std::uint32_t runs = 0;
    TickInputs before;
    for (std::size_t i = 0; i < inputs.size();) {
        // `end` is one past the run and at least i + 1, so the outer loop moves on even when no
        // tick repeats.
        std::size_t end = i + 1;
        while (end < inputs.size() && inputs[end] == inputs[i]) ++end;
        TickInputs in = inputs[i];
        std::uint8_t changes = FlagsOf(in) != FlagsOf(before) ? kFlagsChanged : 0;
        // Bits are compared, not values, because the decoder keeps the old float for any axis that
        // isn't marked as changed.
        for (int a = 0; a < 4; ++a)
            if (std::bit_cast<std::uint32_t>(Axis(in, a)) != std::bit_cast<std::uint32_t>(Axis(before, a)))
                changes |= static_cast<std::uint8_t>(1u << a);
        w.VarU32(static_cast<std::uint32_t>(end - i));
        w.U8(changes);
        for (int a = 0; a < 4; ++a)
            if (changes & (1u << a)) w.F32(Axis(in, a));
        if (changes & kFlagsChanged) w.U8(FlagsOf(in));
        before = in;
        ++runs;
        i = end;
    }
    return runs;
}

std::string DecodeInputTrack(std::span<const std::uint8_t> bytes, std::uint32_t runCount,
                             std::uint32_t tickCount, std::vector<TickInputs>& out) {
    out.clear();
    // Ten bytes can hold at most five runs, so a larger claim is refused before the loop.
    if (runCount > bytes.size() / kSmallestInputRun)
        return "the input track claims " + std::to_string(runCount) + " runs in " +
               std::to_string(bytes.size()) + " bytes";
    if (runCount > tickCount)
        return "the input track claims " + std::to_string(runCount) + " runs for " +
               std::to_string(tickCount) + " ticks";
    out.reserve(tickCount);
    ByteReader r(bytes);
    TickInputs in;
    // Kept outside the loop: a run without the flags bit keeps the flags of the run before.
    std::uint8_t flags = 0;
    for (std::uint32_t run = 0; run < runCount; ++run) {
        const std::string name = "input run " + std::to_string(run + 1);
        std::uint32_t count = 0;
        std::uint8_t changes = 0;
        bool whole = r.VarU32(count) && r.U8(changes);
        // Axes first, then flags, as the encoder writes them; once a read fails, the later ones
        // are skipped.
        for (int a = 0; a < 4 && whole; ++a)
            if (changes & (1u << a)) whole = r.F32(Axis(in, a));
        if (whole && (changes & kFlagsChanged)) whole = r.U8(flags);
        if (!whole) return "the input track ends inside " + name;
        if ((changes & ~kKnownChanges) != 0) return name + " has unknown changes";
        if ((flags & ~kKnownFlags) != 0) return name + " has unknown flags";
        if (count == 0) return name + " is empty";
        // `out` never exceeds `tickCount` here, so the subtraction can't wrap, and the test comes
        // before the insert.
        if (count > tickCount - out.size())
            return "the input track holds more than the " + std::to_string(tickCount) + " ticks of the run";
        in.ESPMode = flags & kEsp;
        in.rearBrakeOn = flags & kRearBrake;
        in.reverse = flags & kReverse;
        in.restartBike = flags & kRestart;
        in.fullRestartBike = flags & kFullRestart;
        out.insert(out.end(), count, in);
    }
    if (!r.atEnd())
        return "the input track has " + std::to_string(r.remaining()) + " bytes after its last run";
    if (out.size() != tickCount)
        return "the input track holds " + std::to_string(out.size()) + " ticks, the run " +
               std::to_string(tickCount);
    return {};
}

}  // namespace kickstand
