#pragma once
// Reporting a misspelt name that code asks about every frame without flooding the log.

#include <string_view>

namespace ks {

/// Logs this error the first time it is met; later identical messages are dropped.
void LogErrorOnce(std::string_view message);

}  // namespace ks
