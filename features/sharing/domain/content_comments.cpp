/*
 * Checks a comment's body against the length rule and works out the number and the text of a
 * thread's unread badge, without keeping any state.
 */
#include "features/sharing/domain/content_comments.h"

#include <algorithm>

#include "core/text/utf16.h"

namespace corvane::sharing {

std::optional<std::string> ContentCommentRules::validate(std::string_view text) {
    const std::string trimmed = text::trim(text);
    // Measured after trimming, so a body of spaces alone has length 0 and is refused.
    const std::size_t length = text::utf16Length(trimmed);
    if (length < 1 || length > kMaxLength) {
        return std::string(kLengthMessage);
    }
    return std::nullopt;
}

int UnreadComments::count(const std::vector<ContentComment>& comments,
                          const std::optional<Timestamp>& lastReadAt, const std::string& userId) {
    return static_cast<int>(
        std::count_if(comments.begin(), comments.end(), [&](const ContentComment& comment) {
            return !comment.deletedAt && comment.authorId != userId &&
                   (!lastReadAt || comment.createdAt > *lastReadAt);
        }));
}

std::string UnreadComments::badgeLabel(int count) {
    // 99 shows as "99", 100 as "99+".
    return count < 100 ? std::to_string(count) : "99+";
}

}  // namespace corvane::sharing
