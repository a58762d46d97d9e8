#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "features/playsage/data/playsage_client.h"
#include "features/playsage/data/playsage_context.h"
#include "features/playsage/domain/playsage_task.h"

namespace corvane::playsage {

struct PlaysageMessage {
    /// "user" or "assistant".
    std::string role;
    std::string text;

    friend bool operator==(const PlaysageMessage&, const PlaysageMessage&) = default;
};

/// The conversation of one open tactic: what the coach panel keeps between its openings while the
/// editor stays open.
struct PlaysageSession {
    static constexpr std::size_t kMaxMessages = 20;

    /// Oldest first.
    std::vector<PlaysageMessage> messages;
    /// The prompt field's text when the panel last closed.
    std::string draft;
    /// The conversation's language tag, learned from replies.
    std::optional<std::string> language;
    std::optional<PlaysageResult> lastResult;
    std::optional<PlaysageContext> lastContext;
    std::optional<PlaysageTask> task;
    std::optional<std::string> taskFingerprint;
    bool applied = false;
    bool collapsed = false;
    /// The panel's top left corner inside the dialog area, logical pixels; none at its default place.
    std::optional<geometry::Point2> position;
};

}  // namespace corvane::playsage
