#pragma once

// Turns whatever went wrong during synchronisation into a `SyncFailure`: transient failures are
// retried after a back-off, permanent ones leave the outbox row rejected until the user acts.
#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "core/sync/sync_failure.h"

namespace corvane::SyncErrorClassifier {

/// The kind a backend error code implies (SQLSTATE classes and the known PostgREST codes), or
/// nothing when the code says nothing.
std::optional<SyncFailureKind> classifyCode(const std::optional<std::string>& code);

/// The kind an HTTP status given as text implies: not a number, 401, 408, 429, below 400 and from
/// 500 on are transient; other 4xx statuses permanent.
SyncFailureKind kindOfHttpStatus(const std::optional<std::string>& status);

/// The failure of an error raised during synchronisation; never throws.
SyncFailure fromException(const std::exception_ptr& error);

/// The failure of an outcome "rejected": permanent when the code says nothing.
SyncFailure fromRejected(const std::optional<std::string>& code, const std::optional<std::string>& message);

/// The wait before attempt `attempt + 1` (1 for the first failure): 4 s doubling, at most 300 s.
/// A negative attempt is an argument error.
std::chrono::seconds backoff(int attempt);

inline constexpr const char* kRejectedMessage = "Rejected by the cloud.";

}  // namespace corvane::SyncErrorClassifier
