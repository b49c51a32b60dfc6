#pragma once
// A timeline of key presses that drives the game like a player would (tests, benchmarks and
// `--input-script`). One event per line:
//
//     # seconds  action  key          (times are the game's scaled time)
//     0.0        down    Up
//     2.5        down    Right Shift  # the key name is everything after the action
//     3          up      Up
//
// `#` starts a comment anywhere on a line; blank lines are ignored; key names are SDL's, compared
// without regard to case. Lines need not be in time order: the timeline is sorted by time, keeping
// file order for equal times, so a script can be written grouped by key.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"
#include "engine/input/input_event.h"

namespace ks {

class InputScript {
public:
    struct Entry {
        /// Scaled game time (s).
        double time = 0.0;
        Key key;
        bool down = true;
        /// Line in the source, from 1.
        int line = 0;
    };

    /// Parses script text; errors name `source`, the line and what was wrong, one line each.
    static Result<InputScript> Parse(std::string_view text, std::string_view source = "input script");
    /// Reads and parses a file (a path the user gave, not a resource name).
    static Result<InputScript> Load(const std::filesystem::path& path);

    /// Appends to `out` every event whose time is at or before `scaledTime` and not yet emitted, in
    /// timeline order. Allocation-free once `out` has room.
    void Poll(double scaledTime, std::vector<InputEvent>& out);
    /// Starts again from the first event.
    void Rewind() { next_ = 0; }
    bool finished() const { return next_ == entries_.size(); }

    std::span<const Entry> entries() const { return entries_; }
    const std::string& source() const { return source_; }

private:
    std::string source_;
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

}  // namespace ks
