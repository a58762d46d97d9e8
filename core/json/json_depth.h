#pragma once

#include <optional>
#include <string_view>

#include "core/json/json_fwd.h"

namespace corvane::json {

/// Whether the JSON text nests objects and lists deeper than `maxDepth`, counted outside strings
/// without parsing, so that a hostile reply is refused before it costs the parser's stack. Stops
/// reading at the first level beyond the limit.
bool nestsDeeperThan(std::string_view text, int maxDepth);

/// The JSON value of a reply's text, or none when the text is longer than `maxBytes`, nests deeper
/// than `maxDepth` (both checked before parsing) or is not JSON.
std::optional<OrderedJson> parseBounded(std::string_view text, std::size_t maxBytes, int maxDepth);

}  // namespace corvane::json
