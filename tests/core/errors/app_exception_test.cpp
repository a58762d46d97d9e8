/*
 * Checks that app exceptions keep their message, optional code and cause when handled through the
 * base type, and that describeError() finds a text for whatever was thrown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"

namespace corvane {
namespace {

TEST(AppException, SubclassesAreCaughtAsTheBaseWithTheirCode) {
    try {
        throw ValidationException("Pick two different teams.", "same_teams");
    } catch (const AppException& error) {
        EXPECT_EQ(error.message(), "Pick two different teams.");
        EXPECT_TRUE(error.hasCode("same_teams"));
        EXPECT_FALSE(error.hasCode("Same_teams"));
        EXPECT_EQ(error.cause(), nullptr);
    }
    const AuthException noCode("Sign in to create a field view.");
    EXPECT_FALSE(noCode.code().has_value());
    EXPECT_STREQ(noCode.what(), "Sign in to create a field view.");
}

TEST(AppException, KeepsItsCauseForDiagnostics) {
    const auto cause = std::make_exception_ptr(std::runtime_error("HTTP 503"));
    const AppException error("The backend is unavailable.", "share.unavailable", cause);
    EXPECT_EQ(describeError(error.cause()), "HTTP 503");
}

TEST(DescribeError, GivesATextForAnyThrownValue) {
    EXPECT_EQ(describeError(std::make_exception_ptr(std::string("platform said no"))), "platform said no");
    EXPECT_EQ(describeError(std::make_exception_ptr(42)), "Unknown error");
    // A null pointer holds nothing to rethrow, and rethrowing one is undefined, so it needs its
    // own answer.
    EXPECT_EQ(describeError(nullptr), "Unknown error");
}

}  // namespace
}  // namespace corvane
