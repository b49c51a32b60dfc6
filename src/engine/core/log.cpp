/*
 * Passes each message to stderr if its level is high enough, to the log file if one is open, and
 * to every registered sink. File lines take one path that rotates the file when needed, writes,
 * flushes and keeps a running byte count. The open file, the stderr settings and the sinks live in
 * one process-wide state.
 */
#include "engine/core/log.h"

#include "engine/core/process_clock.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>

namespace ks {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

namespace {

// fileBytes tracks the file's size so that the limit can be checked without asking the file system
// for each line.
struct LogState {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging also works from the initializers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

std::filesystem::path Rotated(const std::filesystem::path& path) {
    std::filesystem::path older = path;
    // += appends to the name without adding a separator: "game.log" becomes "game.log.1".
    older += ".1";
    return older;
}

void OpenFile(LogState& s) {
    std::error_code ec;
    // Appending keeps earlier lines, so the count starts at the existing size, or 0 when there is
    // no file yet. Binary mode keeps a newline at one byte, so the count matches the file.
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.fileBytes = ec ? 0 : size;
    s.file.open(s.path, std::ios::app | std::ios::binary);
}

// Keeps the file under its limit: once, the current file becomes "<name>.1" (replacing the older one).
void MakeRoomFor(LogState& s, std::size_t bytes) {
    // With 1048570 bytes written, a 10-byte line would pass the limit of 1048576 and rotates
    // first. An empty file is not rotated, so a line longer than the limit is still written whole.
    if (s.fileBytes + bytes <= Log::kFileLimit || s.fileBytes == 0) return;
    // Windows does not normally allow renaming a file that is still open.
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, Rotated(s.path), ec);
    // If the rename fails, the old lines are given up so that the file can start again from empty.
    if (ec) std::filesystem::remove(s.path, ec);
    OpenFile(s);
}

void WriteToFile(LogState& s, std::string_view line) {
    MakeRoomFor(s, line.size());
    s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushing each line keeps it if the program crashes, and brings a write error to light for
    // the check below.
    s.file.flush();
    s.fileBytes += line.size();
    if (!s.file) {
        // A full disk: say so where it can still be seen, once, and stop writing the file.
        std::fprintf(stderr, "[warning] log: cannot write %s; logging to stderr only\n",
                     s.path.string().c_str());
        s.file.close();
    }
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file.is_open()) {
        const double seconds = ProcessClock::Seconds();
        char stamp[48];
        // At 12.5 seconds an info line starts "[    12.500] [info] ".
        const int n = std::snprintf(stamp, sizeof stamp, "[%10.3f] [%s] ", seconds, ToString(level));
        std::string line(stamp, static_cast<std::size_t>(n > 0 ? n : 0));
        line += message;
        line += '\n';
        WriteToFile(s, line);
    }
    // A sink must not add or remove sinks while it runs, since this loop walks the live list.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void WriteSeparator(std::string_view text) {
    LogState& s = State();
    if (!s.file.is_open()) return;
    std::string line = "==== ";
    line += text;
    line += '\n';
    WriteToFile(s, line);
}

void SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    if (path.empty()) return;
    std::error_code ec;
    // The error is ignored: a folder that could not be made shows up as a failed open.
    std::filesystem::create_directories(path.parent_path(), ec);
    OpenFile(s);
    if (!s.file) {
        s.file.close();
        Write(LogLevel::Warning, "log: cannot open log file " + path.string() + "; logging to stderr only");
    }
}

void SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}
void SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

int AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    const int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace Log

// The sink holds this object's address, which is why the class cannot be copied and must
// unregister in its destructor.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts exactly this level, not the ones above it.
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace ks
