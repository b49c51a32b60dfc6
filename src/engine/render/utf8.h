#pragma once
// Decoding UTF-8 text into code points (malformed bytes become U+FFFD).

#include <string>
#include <string_view>

namespace ks {

std::u32string DecodeUtf8(std::string_view text);
/// The same into `out`, reusing its storage.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace ks
