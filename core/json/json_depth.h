#pragma once

#include <string_view>

namespace corvane::json {

/// Whether the JSON text nests objects and lists deeper than `maxDepth`, counted outside strings
/// without parsing, so that a hostile reply is refused before it costs the parser's stack. Stops
/// reading at the first level beyond the limit.
bool nestsDeeperThan(std::string_view text, int maxDepth);

}  // namespace corvane::json
