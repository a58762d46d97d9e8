/*
 * Sorts errors into transient and permanent by two routes that end in the same `SyncFailure`. A
 * raised exception is rethrown from its pointer and matched by type, while a rejected outcome
 * brings only a code and a message. A PostgREST error and a rejected outcome both ask
 * `classifyCode` first and differ in the fallback when it gives nothing. Nothing is kept between
 * calls; the back-off depends on the attempt number alone.
 */
#include "core/sync/sync_error_classifier.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/database_errors.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/sync_codec/aggregate_json.h"

namespace corvane::SyncErrorClassifier {

namespace {

bool startsWithAny(const std::string& code, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return code.rfind(prefix, 0) == 0; });
}

// Accepts only text that is a whole number: "404" gives 404, while "404x" stops before the end and
// gives nothing, as does a number too large for `int`.
std::optional<int> parsedStatus(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

SyncFailure failure(SyncFailureKind kind, std::optional<std::string> code, std::string message) {
    return SyncFailure{kind, std::move(code), std::move(message)};
}

}  // namespace

std::optional<SyncFailureKind> classifyCode(const std::optional<std::string>& code) {
    if (!code || code->empty()) {
        return std::nullopt;
    }
    const std::string& c = *code;
    if (c == "P0001" || c == "PGRST102" || c == "PGRST204") {
        return SyncFailureKind::permanent;
    }
    // Class 40 has no prefix rule below, so its codes count only when listed here: 40001 is
    // transient, but 40002 yields nothing and leaves the choice to the caller's fallback.
    if (c == "57014" || c == "40001" || c == "40P01") {
        return SyncFailureKind::transient;
    }
    if (startsWithAny(c, {"08", "53", "57"})) {
        return SyncFailureKind::transient;
    }
    if (startsWithAny(c, {"22", "23", "42"})) {
        return SyncFailureKind::permanent;
    }
    return std::nullopt;
}

SyncFailureKind kindOfHttpStatus(const std::optional<std::string>& status) {
    const auto value = parsedStatus(status);
    if (!value || *value == 401 || *value == 408 || *value == 429) {
        return SyncFailureKind::transient;
    }
    return *value >= 400 && *value <= 499 ? SyncFailureKind::permanent : SyncFailureKind::transient;
}

SyncFailure fromException(const std::exception_ptr& error) {
    const std::string text = describeError(error);
    try {
        // A null pointer throws nothing, passes by the handlers and reaches the last return:
        // transient, without a code.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const PostgrestError& e) {
        const std::optional<std::string> code =
            e.code().empty() ? std::nullopt : std::optional<std::string>(e.code());
        // "23505" is settled by its class; "503" matches no class and is then read as an HTTP
        // status; "PGRST301" is neither listed nor a number, so it ends up transient.
        return failure(classifyCode(code).value_or(kindOfHttpStatus(code)), code, e.message());
    } catch (const StorageError& e) {
        // Storage statuses differ from the REST rule: only 401 and 429 of the 4xx pass.
        const auto status = parsedStatus(e.status());
        // A 408 is permanent here, unlike in `kindOfHttpStatus`; a missing or non-numeric status
        // is transient.
        const bool permanent = status && *status >= 400 && *status <= 499 && *status != 401 && *status != 429;
        return failure(permanent ? SyncFailureKind::permanent : SyncFailureKind::transient, e.status(),
                       e.message());
    } catch (const BackendAuthError&) {
        return failure(SyncFailureKind::transient, "auth", text);
    } catch (const AuthException&) {
        return failure(SyncFailureKind::transient, "auth", text);
    } catch (const BackendNetworkError&) {
        return failure(SyncFailureKind::transient, "network", text);
    } catch (const TimeoutError&) {
        return failure(SyncFailureKind::transient, "network", text);
    } catch (const BackendFormatError&) {
        return failure(SyncFailureKind::permanent, "local", text);
    } catch (const nlohmann::json::exception&) {
        return failure(SyncFailureKind::permanent, "local", text);
    } catch (const AggregateTypeError&) {
        return failure(SyncFailureKind::permanent, "local", text);
    } catch (const db::FormatException&) {
        return failure(SyncFailureKind::permanent, "local", text);
    } catch (const std::filesystem::filesystem_error&) {
        return failure(SyncFailureKind::permanent, "file", text);
    } catch (const std::logic_error&) {
        // A broken precondition of the local code.
        return failure(SyncFailureKind::permanent, "local", text);
    } catch (...) {
    }
    // An exception type without a handler above lands here and is retried; one that must reject
    // the row needs its own handler.
    return failure(SyncFailureKind::transient, std::nullopt, text);
}

SyncFailure fromRejected(const std::optional<std::string>& code, const std::optional<std::string>& message) {
    // No HTTP reading follows here: "503" is permanent, while a `PostgrestError` with that code is
    // transient.
    return failure(classifyCode(code).value_or(SyncFailureKind::permanent), code,
                   message.value_or(kRejectedMessage));
}

std::chrono::seconds backoff(int attempt) {
    if (attempt < 0) {
        throw std::invalid_argument("A back-off needs an attempt of at least 0");
    }
    // The cap keeps the shift small: attempt 7 gives 1 << 8 = 256 s, attempt 8 gives 512, cut to
    // 300, and later ones stay there. Attempt 0 gives 2 s.
    const int m = std::min(attempt, 8);
    return std::chrono::seconds(std::min(1 << (m + 1), 300));
}

}  // namespace corvane::SyncErrorClassifier
