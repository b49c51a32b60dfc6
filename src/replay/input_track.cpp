#include "replay/input_track.h"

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

std::uint8_t FlagsOf(const TickInputs& in) {
    return static_cast<std::uint8_t>((in.ESPMode ? kEsp : 0) | (in.rearBrakeOn ? kRearBrake : 0) |
                                     (in.reverse ? kReverse : 0) | (in.restartBike ? kRestart : 0) |
                                     (in.fullRestartBike ? kFullRestart : 0));
}

}  // namespace

std::uint32_t EncodeInputTrack(std::span<const TickInputs> inputs, std::vector<std::uint8_t>& out) {
    ByteWriter w(out);
    std::uint32_t runs = 0;
    for (std::size_t i = 0; i < inputs.size();) {
        std::size_t end = i + 1;
        while (end < inputs.size() && inputs[end] == inputs[i]) ++end;
        const TickInputs& in = inputs[i];
        w.VarU32(static_cast<std::uint32_t>(end - i));
        w.F32(in.Vertical);
        w.F32(in.Horizontal);
        w.F32(in.VerticalMassShift);
        w.F32(in.HorizontalMassShift);
        w.U8(FlagsOf(in));
        ++runs;
        i = end;
    }
    return runs;
}

std::string DecodeInputTrack(std::span<const std::uint8_t> bytes, std::uint32_t runCount,
                             std::uint32_t tickCount, std::vector<TickInputs>& out) {
    out.clear();
    if (runCount > bytes.size() / kSmallestInputRun)
        return "the input track claims " + std::to_string(runCount) + " runs in " +
               std::to_string(bytes.size()) + " bytes";
    if (runCount > tickCount)
        return "the input track claims " + std::to_string(runCount) + " runs for " +
               std::to_string(tickCount) + " ticks";
    out.reserve(tickCount);
    ByteReader r(bytes);
    for (std::uint32_t run = 0; run < runCount; ++run) {
        std::uint32_t count = 0;
        TickInputs in;
        std::uint8_t flags = 0;
        if (!r.VarU32(count) || !r.F32(in.Vertical) || !r.F32(in.Horizontal) ||
            !r.F32(in.VerticalMassShift) || !r.F32(in.HorizontalMassShift) || !r.U8(flags))
            return "the input track ends inside run " + std::to_string(run + 1);
        if (count == 0) return "input run " + std::to_string(run + 1) + " is empty";
        if (count > tickCount - out.size())
            return "the input track holds more than the " + std::to_string(tickCount) + " ticks of the run";
        if ((flags & ~kKnownFlags) != 0) return "input run " + std::to_string(run + 1) + " has unknown flags";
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
