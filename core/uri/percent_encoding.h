#pragma once

#include <string>

namespace corvane {

/// `text` as one path segment: everything but the unreserved characters (letters, digits, "-", ".",
/// "_", "~") is written as %XX of its UTF-8 bytes, so an id from outside can never add a segment or
/// a query.
std::string encodePathSegment(const std::string& text);
/// `text` as a name or value of a URL query: the unreserved characters kept, a space written as
/// "+", every other byte as %XX, so a search text can never add a parameter.
std::string encodeQueryComponent(const std::string& text);
/// Undoes percent-encoding (`plusIsSpace` for query components); malformed escapes stay as written.
std::string percentDecode(const std::string& text, bool plusIsSpace = false);

}  // namespace corvane
