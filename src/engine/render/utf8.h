#pragma once
// Decoding UTF-8 text into code points (malformed bytes become U+FFFD).

#include <string_view>
#include <vector>

namespace ks {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace ks
