/*
 * Writes rows filled in by a scene's callback to a CSV file, one per fixed step while recording.
 * SetSource comes first and writes the header; OnFixedStep then clears the one reused row, lets
 * the writer fill it and passes its text to WriteLine. Recording needs both an open file and a
 * writer, so Fail drops both after a write error, and unloading a scene drops only the writer.
 */
#include "engine/app/telemetry_sink.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/requested_output.h"
#include "engine/core/world.h"

namespace ks {

// Puts a comma before every field but the first. It refuses when the comma would leave no room for
// a character after it, that is from 511 of the 512 characters on.
bool TelemetryRow::Separate() {
    if (length_ == 0) return true;
    if (length_ + 1 >= buffer_.size()) return false;
    buffer_[length_++] = ',';
    return true;
}

TelemetryRow& TelemetryRow::Add(double value, int decimals) {
    if (!Separate()) {
        overflowed_ = true;
        return *this;
    }
    char* begin = buffer_.data() + length_;
    char* end = buffer_.data() + buffer_.size();
    // "-0.000" and "0.000" must not differ between two runs that differ only in the sign of zero.
    if (value == 0.0) value = 0.0;
    const std::to_chars_result r = std::isfinite(value)
                                       ? std::to_chars(begin, end, value, std::chars_format::fixed, decimals)
                                       : std::to_chars(begin, end, value);
    // When the digits do not fit, length_ stays behind the comma, so what to_chars left in the
    // buffer is not part of the text.
    if (r.ec != std::errc()) {
        overflowed_ = true;
        return *this;
    }
    length_ = static_cast<std::size_t>(r.ptr - buffer_.data());
    return *this;
}

TelemetryRow& TelemetryRow::Add(long long value) {
    if (!Separate()) {
        overflowed_ = true;
        return *this;
    }
    const std::to_chars_result r =
        std::to_chars(buffer_.data() + length_, buffer_.data() + buffer_.size(), value);
    if (r.ec != std::errc()) {
        overflowed_ = true;
        return *this;
    }
    length_ = static_cast<std::size_t>(r.ptr - buffer_.data());
    return *this;
}

TelemetrySink::TelemetrySink(const std::filesystem::path& file) : path_(file) {
    file_.reset(std::fopen(file.string().c_str(), "wb"));
    if (!file_) {
        RequestedOutput::Failed("telemetry", file, std::strerror(errno));
        return;
    }
    // Rows come 50 times a second: let the C library gather them into large writes.
    std::setvbuf(file_.get(), nullptr, _IOFBF, 1 << 16);
}

TelemetrySink* TelemetrySink::Of(World& world) {
    return world.FindSystem<TelemetrySink>();
}

void TelemetrySink::SetSource(std::string_view header, RowWriter writer) {
    // The same header may come again, as when a scene is loaded a second time: the writer is
    // replaced and the header is not repeated.
    if (!header_.empty() && header_ != header) {
        Log::Warning("telemetry: " + path_.string() + " already records '" + header_ +
                     "'; a source with the columns '" + std::string(header) + "' is ignored");
        return;
    }
    // Without an open file header_ stays empty; the writer is still stored, but recording()
    // remains false.
    if (header_.empty() && file_) {
        header_ = header;
        WriteLine(header_);
    }
    writer_ = std::move(writer);
}

void TelemetrySink::OnFixedStep(World&, float) {
    if (!recording()) return;
    row_.Clear();
    // The writer must add its fields in the order of the header, since nothing here compares the
    // two.
    writer_(row_);
    if (row_.overflowed() && !warnedOverflow_) {
        warnedOverflow_ = true;
        Log::Warning("telemetry: a row is longer than 512 characters and was cut short");
    }
    // Counts only rows written whole to the stream; the header goes through WriteLine as well but
    // is not counted.
    if (WriteLine(row_.text())) ++rows_;
}

// Needs an open file. After a false return file_ and writer_ are empty, because Fail has run.
// Success means the buffer took the text, so a disk error may only show at a later write, flush or
// close.
bool TelemetrySink::WriteLine(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size() &&
                         std::fputc('\n', file_.get()) != EOF;
    if (!written) Fail();
    return written;
}

void TelemetrySink::Fail() {
    // A full disk: say so once and stop, rather than leave a file cut mid-row without a word.
    RequestedOutput::Failed("telemetry", path_, std::strerror(errno));
    file_.reset();  // its own flush fails again; the failure is already reported
    writer_ = nullptr;
}

void TelemetrySink::Flush() {
    if (file_ && std::fflush(file_.get()) != 0) Fail();
}

void TelemetrySink::Close() {
    if (!file_) return;
    Flush();
    // Flush may have failed and closed the file already; going on would pass null to fclose.
    if (!file_) return;
    // Released first so that the deleter does not close it again, and closed by hand because the
    // deleter discards the result of fclose.
    std::FILE* f = file_.release();
    if (std::fclose(f) != 0) RequestedOutput::Failed("telemetry", path_, std::strerror(errno));
}

}  // namespace ks
