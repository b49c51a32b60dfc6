#pragma once
// Reading the game's data files: resource names resolved inside the data folder, whole-file reads,
// and the small Result type these readers return (a value or a message meant for the log).

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace ks {

/// The error half of a Result: one message that names what was wrong, ready for ks::Log.
struct Failure {
    std::string message;
};

/// A value or a Failure. Content errors travel in it instead of exceptions, so a loader logs the
/// message and falls back to its default; reading the value of a failed result is a programmer
/// error and throws std::logic_error (the main loop logs it with the hook that did it).
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return Checked(); }
    const T& value() const& { return Checked(); }
    T&& value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &value(); }

    /// The value, or the fallback when this failed.
    T value_or(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(std::get<0>(state_)) : std::move(fallback); }

    /// The failure message; empty when ok.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    T& Checked() {
        ThrowIfFailed();
        return std::get<0>(state_);
    }
    const T& Checked() const {
        ThrowIfFailed();
        return std::get<0>(state_);
    }
    void ThrowIfFailed() const {
        if (!ok()) throw std::logic_error("value of a failed result: " + std::get<1>(state_).message);
    }

    std::variant<T, Failure> state_;
};

/// The largest file ReadFile reads (bytes): no script or data file comes near it.
inline constexpr std::uintmax_t kMaxFileBytes = 8 * 1024 * 1024;

/// Reads a whole file given by a path the user chose (an input script, a settings file). Only regular
/// files up to kMaxFileBytes are read: a FIFO, a device (/dev/zero) or a huge file is an error, never a
/// hang. Errors name the path and the reason.
Result<std::string> ReadFile(const std::filesystem::path& path);

/// The game's data folder. Resource names ("missions.json", "tracks/testtrack.json") are relative,
/// '/'-separated paths inside it; absolute names and names that climb out with ".." are refused so a
/// data file can never make the game read elsewhere.
namespace Resources {

/// Uses this folder as the data root (the app's data override); an empty path returns to the search.
void SetRoot(std::filesystem::path root);

/// The folder names resolve against: the override when set, else a `data/` folder beside the
/// executable, else the source tree's data folder (KS_SOURCE_DATA_DIR).
std::filesystem::path Root();

/// Checks a resource name and returns its full path under Root(); does not look at the disk.
Result<std::filesystem::path> Resolve(std::string_view name);

/// The whole text of a resource; a missing file gives an error naming it and where it was looked for.
Result<std::string> ReadText(std::string_view name);

}  // namespace Resources

}  // namespace ks
