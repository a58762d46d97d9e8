#pragma once

#include <optional>
#include <string>

namespace corvane {

enum class SyncFailureKind {
    /// May succeed when tried again later.
    transient,
    /// Will not succeed as it stands; the outbox row is rejected.
    permanent,
};

/// What went wrong with one synchronisation step, as the outbox row records it.
struct SyncFailure {
    SyncFailureKind kind = SyncFailureKind::transient;
    /// The backend's error code or HTTP status, or one of the engine's own codes.
    std::optional<std::string> code;
    std::string message;

    bool transient() const { return kind == SyncFailureKind::transient; }
    /// "code: message", or the message alone without a code.
    std::string toString() const { return code ? *code + ": " + message : message; }

    bool operator==(const SyncFailure&) const = default;
};

}  // namespace corvane
