#pragma once

#include <string>

namespace corvane {

enum class ContentEntityType { tactic, match };

/// What a push message carries: the shared tactic or match it is about, and its kind ("comment"
/// for a new comment).
struct PushPayload {
    std::string entityId;
    ContentEntityType entityType = ContentEntityType::tactic;
    std::string kind;

    /// The application path that opens the payload's content: "/matches/<id>" or "/tactics/<id>",
    /// with "?comments=1" for a comment. The id comes from outside, so it enters the path as one
    /// percent-encoded segment.
    std::string location() const;

    bool operator==(const PushPayload&) const = default;
};

}  // namespace corvane
