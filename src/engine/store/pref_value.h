#pragma once
// The value held under a preference key: an int, a float or a text.

#include <string>
#include <variant>

namespace ks {

/// std::monostate marks a key that was deleted in memory and not yet written to the file.
using PrefValue = std::variant<std::monostate, int, float, std::string>;

}  // namespace ks
