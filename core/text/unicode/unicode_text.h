#pragma once

// Names typed by users are not ASCII: searches and name orders lower-case them fully, and initials
// take whole user-perceived characters. ASCII text takes a fast path without ICU.
#include <string>
#include <string_view>

namespace corvane::text {

/// The text lower-cased by the root locale's full case mapping.
std::string lowerUnicode(std::string_view text);
/// The text upper-cased by the root locale's full case mapping.
std::string upperUnicode(std::string_view text);
/// The first extended grapheme cluster of the text (empty for an empty text).
std::string firstGrapheme(std::string_view text);

}  // namespace corvane::text
