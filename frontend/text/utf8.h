#pragma once
// UTF-8 to code points for text drawing. Broken sequences become U+FFFD so a damaged
// string still shows where it went wrong.
#include <string>
#include <string_view>

namespace frontend {

std::u32string decodeUtf8(std::string_view text);

}  // namespace frontend
