#pragma once

// Where the system counts characters it counts UTF-16 code units, as the texts' limits are defined
// that way; these helpers work on UTF-8 text and never split a surrogate pair (or a UTF-8 sequence).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::text {

/// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

/// The number of UTF-16 code units of `text`; an invalid byte counts as one unit (it becomes U+FFFD).
std::size_t utf16Length(std::string_view text);

/// The longest prefix of `text` of at most `maxUnits` UTF-16 code units. A character that would need
/// a surrogate pair straddling the limit is left out whole.
std::string truncateUtf16(std::string_view text, std::size_t maxUnits);

/// The UTF-8 text with every invalid sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

/// A one-line text as a coach typed it, ready to store: control characters (C0, DEL, C1, NUL) and
/// the bidi embeddings, overrides and isolates (U+202A–U+202E, U+2066–U+2069) removed, each line
/// break (CR LF, CR, LF, NEL, U+2028, U+2029) and each tab made one space, invalid UTF-8 replaced by
/// U+FFFD. Every other character is kept as it is.
std::string oneLineText(std::string_view text);
/// The same for a text of several lines (a note's body), which keeps its line breaks as LF.
std::string multiLineText(std::string_view text);

/// Whether `a` sorts before `b` when both are compared as UTF-16 code units (without converting
/// them: UTF-8 bytes already sort by code point, which differs only for the supplementary planes).
bool lessByUtf16(std::string_view a, std::string_view b);

/// Leading and trailing white space (ASCII and the Unicode spaces a text field can produce) removed.
std::string trim(std::string_view text);
/// The trimmed text, or none when it is missing or blank.
std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text);

/// The ASCII letters upper-cased (or lower-cased); every other byte kept. Codes and ids are ASCII.
std::string upperAscii(std::string_view text);
std::string lowerAscii(std::string_view text);

}  // namespace corvane::text

namespace corvane::text {

/// The words of a text: the runs between white space (the spaces `trim` removes), none empty.
std::vector<std::string> splitWords(std::string_view text);

}  // namespace corvane::text
