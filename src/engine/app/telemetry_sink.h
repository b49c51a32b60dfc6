#pragma once
// `--telemetry FILE`: one CSV line per physics tick. The engine knows nothing of what is recorded: a
// scene hands the sink its header and a writer of one row, and the sink calls that writer after every
// FixedUpdate of each physics tick (before the physics step), so a row shows the state the tick saw.

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine_system.h"

namespace ks {

/// One CSV line being written: fixed room, no allocation, the same text on every machine and locale.
class TelemetryRow {
public:
    /// A number with this many decimals (non-finite values are written as "nan" or "inf").
    TelemetryRow& Add(double value, int decimals);
    TelemetryRow& Add(long long value);
    TelemetryRow& Add(bool value) { return Add(static_cast<long long>(value ? 1 : 0)); }
    std::string_view text() const { return {buffer_.data(), length_}; }
    void Clear() {
        length_ = 0;
        overflowed_ = false;
    }
    /// True when a field did not fit and the line was cut short.
    bool overflowed() const { return overflowed_; }

private:
    bool Separate();
    std::array<char, 512> buffer_{};
    std::size_t length_ = 0;
    bool overflowed_ = false;
};

class TelemetrySink final : public EngineSystem {
public:
    using RowWriter = std::function<void(TelemetryRow&)>;

    /// Opens (and truncates) the file; one that cannot be opened is logged and nothing is recorded.
    /// A write that fails (a full disk) is logged once and ends the recording; either counts as a
    /// requested output not written (see RequestedOutput).
    explicit TelemetrySink(const std::filesystem::path& file);

    /// The sink of this world, or null when the run records no telemetry.
    static TelemetrySink* Of(class World& world);

    /// The scene's source: its header (written once, before the first row) and its row writer.
    /// A later source with another header is refused with a warning, so one file keeps one layout.
    void SetSource(std::string_view header, RowWriter writer);
    void ClearSource() { writer_ = nullptr; }
    bool recording() const { return file_ != nullptr && writer_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    /// Rows written so far.
    long long rows() const { return rows_; }
    void Flush();
    /// Flushes and closes the file, checking both; later rows are not recorded.
    void Close();

    void OnFixedStep(World& world, float fixedDeltaTime) override;
    void OnSceneUnloading(World&) override { ClearSource(); }
    void OnApplicationQuit(World&) override { Close(); }

private:
    bool WriteLine(std::string_view text);
    void Fail();

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string header_;
    RowWriter writer_;
    TelemetryRow row_;
    long long rows_ = 0;
    bool warnedOverflow_ = false;
};

}  // namespace ks
