#pragma once

// Case mapping of single characters, where a text is shortened to one character (initials).
#include <string>
#include <string_view>

namespace corvane::text {

/// The first character (Unicode code point) of UTF-8 text, upper-cased; empty for empty text. An
/// ill-formed first sequence is kept as its first byte.
std::string upperFirstCharacter(std::string_view text);

}  // namespace corvane::text
