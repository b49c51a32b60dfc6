#pragma once
// The engine log: levelled lines to stderr, to a file in the data directory, and to any sinks
// (tests capture through LogCapture). File lines carry the seconds since start; the file stays under
// its limit by rotating once to "<name>.1", so two files at most ever hold the log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

namespace Log {

void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
inline void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
inline void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

/// Appends every later line to this file (created with its folder); an empty path stops it.
void SetFile(const std::filesystem::path& path);
/// The file's size limit (bytes): a line that would take it past this first moves it to "<name>.1".
inline constexpr std::uintmax_t kFileLimit = 1024 * 1024;
/// Writes "==== <text>" to the file only: where one run's lines begin.
void WriteSeparator(std::string_view text);
/// Lines below this level are not written to stderr (sinks and the file get everything).
void SetStderrLevel(LogLevel level);
/// Silences stderr entirely (tests that expect errors keep the output readable).
void SetStderrEnabled(bool enabled);

using Sink = std::function<void(LogLevel, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);

}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace ks
