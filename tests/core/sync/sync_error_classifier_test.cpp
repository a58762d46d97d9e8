/*
 * Checks how failures become a SyncFailure, made of a kind, an optional code and a message, and
 * how retry delays grow. Three tests walk tables of errors, wrap each one in a std::exception_ptr
 * and pass it to fromException; the others cover outcomes the cloud rejected, the delay and the
 * text form. The tests share no state, so their order does not matter.
 */
#include "core/sync/sync_error_classifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"

namespace corvane {
namespace {

using Kind = SyncFailureKind;
namespace Classifier = SyncErrorClassifier;

TEST(SyncErrorClassifierTest, BackendQueryErrorsAreClassedByCodeThenByStatus) {
    const struct {
        const char* code;
        Kind kind;
    } cases[] = {
        {"23505", Kind::permanent}, {"40P01", Kind::transient},    {"42501", Kind::permanent},
        {"08006", Kind::transient}, {"53300", Kind::transient},    {"57014", Kind::transient},
        {"P0001", Kind::permanent}, {"PGRST204", Kind::permanent}, {"PGRST301", Kind::transient},
        {"404", Kind::permanent},   {"401", Kind::transient},      {"408", Kind::transient},
        {"503", Kind::transient},   {"429", Kind::permanent},  // "42" decides before the status rule
        {"", Kind::transient},
    };
    for (const auto& c : cases) {
        // Every row runs the same assertions, so the trace is what tells which row failed.
        SCOPED_TRACE(c.code);
        const SyncFailure failure =
            Classifier::fromException(std::make_exception_ptr(PostgrestError(c.code, "refused")));
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.message, "refused");
        // The star reads the first character: a code without one is expected as nullopt, not as an
        // optional holding empty text.
        EXPECT_EQ(failure.code, *c.code ? std::optional<std::string>(c.code) : std::nullopt);
    }
}

// The same number can be classed the other way round here: 408 is transient for a PostgrestError
// but permanent for a StorageError, and 429 is the reverse. A status that is no number, such as
// "oops", stays transient and is still kept as the code.
TEST(SyncErrorClassifierTest, StorageStatusesFollowTheirOwnRule) {
    const struct {
        const char* status;
        Kind kind;
    } cases[] = {{"408", Kind::permanent}, {"404", Kind::permanent}, {"401", Kind::transient},
                 {"429", Kind::transient}, {"500", Kind::transient}, {"oops", Kind::transient}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const SyncFailure failure =
            Classifier::fromException(std::make_exception_ptr(StorageError(c.status, "no")));
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.code, std::optional<std::string>(c.status));
    }
}

TEST(SyncErrorClassifierTest, LocalAndTransportErrorsGetTheSystemsCodes) {
    const struct {
        const char* name;
        // A pointer to the exception lets one table hold unrelated types, even a thrown int.
        std::exception_ptr error;
        Kind kind;
        std::optional<std::string> code;
    } cases[] = {
        {"time-out", std::make_exception_ptr(TimeoutError(30000)), Kind::transient, "network"},
        {"dropped", std::make_exception_ptr(BackendNetworkError("Connection closed")), Kind::transient,
         "network"},
        {"auth", std::make_exception_ptr(BackendAuthError("Session expired")), Kind::transient, "auth"},
        {"json",
         [] {
             try {
                 // The cut-off text makes the library throw its own parse error, so the row needs
                 // no hand-built one.
                 const auto parsed = nlohmann::json::parse("{");
                 EXPECT_TRUE(parsed.is_null());
             } catch (...) {
                 return std::current_exception();
             }
             return std::exception_ptr();
         }(),
         Kind::permanent, "local"},
        {"format", std::make_exception_ptr(BackendFormatError("Not JSON")), Kind::permanent, "local"},
        {"state", std::make_exception_ptr(std::logic_error("broken")), Kind::permanent, "local"},
        {"file",
         std::make_exception_ptr(std::filesystem::filesystem_error(
             "missing", std::make_error_code(std::errc::no_such_file_or_directory))),
         Kind::permanent, "file"},
        {"other", std::make_exception_ptr(std::runtime_error("odd")), Kind::transient, std::nullopt},
        {"not an exception", std::make_exception_ptr(42), Kind::transient, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SyncFailure failure = Classifier::fromException(c.error);
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.code, c.code);
        // Checked for the int as well, which has no what() to take a message from.
        EXPECT_FALSE(failure.message.empty());
    }
}

TEST(SyncErrorClassifierTest, RejectedOutcomesArePermanentUnlessTheCodeSaysOtherwise) {
    EXPECT_EQ(Classifier::fromRejected("P0001", "no").kind, Kind::permanent);
    EXPECT_EQ(Classifier::fromRejected("57014", "slow").kind, Kind::transient);
    // With neither code nor message given, the failure still gets a readable text.
    EXPECT_EQ(Classifier::fromRejected(std::nullopt, std::nullopt),
              (SyncFailure{Kind::permanent, std::nullopt, "Rejected by the cloud."}));
    // An unknown code is permanent here, whereas an unknown exception, such as the runtime_error
    // above, is transient.
    EXPECT_EQ(Classifier::fromRejected("XX000", "odd").kind, Kind::permanent);
}

// The value is 2 to the power of attempt + 1, capped at 300: attempt 7 gives 256, and attempt 8
// would give 512 but is cut to 300.
TEST(SyncErrorClassifierTest, BackoffDoublesFromFourSecondsUpToFiveMinutes) {
    const int expected[] = {2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
    for (int attempt = 0; attempt < 10; ++attempt) {
        EXPECT_EQ(Classifier::backoff(attempt).count(), expected[attempt]) << attempt;
    }
    EXPECT_EQ(Classifier::backoff(20).count(), 300);
    // A negative attempt is refused, not treated as 0.
    EXPECT_THROW(Classifier::backoff(-1), std::invalid_argument);
}

TEST(SyncErrorClassifierTest, TheTextFormLeadsWithTheCode) {
    EXPECT_EQ(
        (SyncFailure{Kind::transient, "no_result", "The cloud did not report an outcome for this item."})
            .toString(),
        "no_result: The cloud did not report an outcome for this item.");
    // Without a code the separator is left out too.
    EXPECT_EQ((SyncFailure{Kind::transient, std::nullopt, "Plain"}).toString(), "Plain");
}

}  // namespace
}  // namespace corvane
