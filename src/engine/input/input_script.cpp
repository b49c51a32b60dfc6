/*
 * Turns script text into a timeline of key events and hands them out as game time advances. Parse
 * cuts the text into lines, drops comments and blanks, and lets ParseLine fill one entry per line;
 * it gathers the errors and fails if there was even one. The entries are then sorted by time,
 * which Poll relies on: it walks them with a single cursor and stops at the first one that is
 * still in the future.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace ks {
namespace {

// Error lines beyond this are summarised: a wrong file fed as a script should not flood the log.
constexpr int kMaxReportedErrors = 10;

// A newline is not listed because Parse has already split on it; '\r' is, so lines ending in CR LF
// parse like the others.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The first whitespace-separated word of `s`; `s` keeps the rest.
std::string_view TakeWord(std::string_view& s) {
    s = Trim(s);
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// The number must fill the whole word, so "2.5s" is refused. from_chars also accepts "inf" and
// "nan", which is why the finite check follows: a NaN time would break the ordering that the sort
// needs.
std::optional<double> ParseSeconds(std::string_view word) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if (!std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}

std::optional<bool> ParseAction(std::string_view word) {
    const auto lower = [](std::string_view w) {
        std::string out(w);
        for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return out;
    };
    const std::string action = lower(word);
    if (action == "down") return true;
    if (action == "up") return false;
    return std::nullopt;
}

// A line echoed in an error, with control bytes shown as \xNN so a binary file cannot garble the
// terminal or the log; long lines are cut.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMaxEcho = 80;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text.substr(0, kMaxEcho)) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes;
        // as unsigned they pass through, so UTF-8 text stays readable. Byte 0x1b comes out as
        // \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    // The limit counts input bytes, so a cut line full of control bytes can still echo as 320
    // characters and the dots.
    if (text.size() > kMaxEcho) out += "...";
    return out;
}

// Parses one line without its comment; returns an error text, or empty and fills `entry`.
std::string ParseLine(std::string_view line, InputScript::Entry& entry) {
    std::string_view rest = line;
    const std::string_view timeWord = TakeWord(rest);
    const std::string_view actionWord = TakeWord(rest);
    // Only two words were taken, so a name with spaces such as "Right Shift" stays in one piece.
    const std::string_view keyName = Trim(rest);
    // A missing time needs no test of its own: the words are taken in order, so the action is then
    // empty too.
    if (actionWord.empty() || keyName.empty()) {
        return "expected '<seconds> <down|up> <key>', got '" + Printable(Trim(line)) + "'";
    }
    const std::optional<double> time = ParseSeconds(timeWord);
    if (!time) return "'" + Printable(timeWord) + "' is not a time in seconds (a number, 0 or more)";
    const std::optional<bool> down = ParseAction(actionWord);
    if (!down) return "expected 'down' or 'up', got '" + Printable(actionWord) + "'";
    const std::optional<Key> key = Key::Find(keyName);
    if (!key) {
        return "unknown key '" + Printable(keyName) +
               "' (keys use SDL names such as \"Up\", \"X\", \"Right Shift\")";
    }
    // The entry is written only after every part has parsed, so a failed line leaves it untouched.
    entry.time = *time;
    entry.down = *down;
    entry.key = *key;
    return {};
}

}  // namespace

Result<InputScript> InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    script.source_ = std::string(source);
    // Editors on some systems start UTF-8 text with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string errors;
    int errorCount = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The last line may lack a newline; it then uses up the rest of the text and ends the
        // loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);

        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (Trim(line).empty()) continue;

        Entry entry;
        entry.line = lineNumber;
        const std::string error = ParseLine(line, entry);
        if (error.empty()) {
            script.entries_.push_back(entry);
            continue;
        }
        // Counting goes on past the limit so the summary is right: 13 bad lines give 10 messages
        // and "3 more bad lines".
        if (++errorCount <= kMaxReportedErrors) {
            if (!errors.empty()) errors += '\n';
            errors += script.source_ + ":" + std::to_string(lineNumber) + ": " + error;
        }
    }
    if (errorCount > kMaxReportedErrors) {
        errors += "\n" + script.source_ + ": " + std::to_string(errorCount - kMaxReportedErrors) +
                  " more bad lines";
    }
    if (errorCount > 0) return Failure{errors};
    // Stable, so an up and a down written for the same second keep their file order; swapped, they
    // would leave the key in the other state.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& path) {
    Result<std::string> text = ReadFile(path);
    if (!text) return Failure{"input script " + text.error()};
    return Parse(*text, path.string());
}

// A long frame emits everything it skipped over: going from 1.0 to 3.0 sends the events at 2.5 and
// 3.0 together. The cursor moves only forward here, so a smaller time later repeats nothing.
void InputScript::Poll(double scaledTime, std::vector<InputEvent>& out) {
    while (next_ < entries_.size() && entries_[next_].time <= scaledTime) {
        const Entry& e = entries_[next_++];
        if (e.down) {
            out.emplace_back(KeyDown{e.key});
        } else {
            out.emplace_back(KeyUp{e.key});
        }
    }
}

}  // namespace ks
