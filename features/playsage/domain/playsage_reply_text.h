#pragma once

#include <string_view>

#include "core/json/json_fwd.h"

namespace corvane::playsage {

/// The most reply text the coach reads, and the deepest nesting.
inline constexpr std::size_t kMaxReplyBytes = 2 * 1024 * 1024;
inline constexpr int kMaxReplyDepth = 32;

/// The reply body read from its text: over 2 MiB, nested deeper than 32 or not JSON fails with
/// "invalid_proposal" before (or instead of) parsing, so a hostile reply costs neither memory nor stack.
OrderedJson readPlaysageReply(std::string_view text);

}  // namespace corvane::playsage
