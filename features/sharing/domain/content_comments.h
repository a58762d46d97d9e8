#pragma once

// The rule of a comment's body and the unread count of a thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/sharing_models.h"

namespace corvane::sharing {

namespace ContentCommentRules {

/// Counted in UTF-16 code units, as the composer counts.
inline constexpr std::size_t kMaxLength = 2000;
inline constexpr const char* kLengthMessage = "Comment must be between 1 and 2000 characters.";

/// None when the trimmed text has 1 to `kMaxLength` characters, else `kLengthMessage`.
std::optional<std::string> validate(std::string_view text);

}  // namespace ContentCommentRules

namespace UnreadComments {

/// Comments of other users, not deleted, created strictly after the marker (all of them without one).
int count(const std::vector<ContentComment>& comments, const std::optional<Timestamp>& lastReadAt,
          const std::string& userId);
/// The count as decimal text below 100, else "99+".
std::string badgeLabel(int count);

}  // namespace UnreadComments

}  // namespace corvane::sharing
