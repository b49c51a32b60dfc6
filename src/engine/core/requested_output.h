#pragma once
// Files a run was asked to write (--telemetry, --screenshot, --dump-scene): whoever writes one reports
// a failure here, which logs it once with the path, so the run can end with exit code 1 instead of
// looking like a success.

#include <filesystem>
#include <string_view>

namespace ks::RequestedOutput {

/// Logs "<what>: cannot write <path> (<reason>)" at error level, once per path, and remembers it.
void Failed(std::string_view what, const std::filesystem::path& path, std::string_view reason);
/// True when some requested output failed since the last Reset.
bool AnyFailed();
/// Forgets earlier failures (the start of a run).
void Reset();

}  // namespace ks::RequestedOutput
