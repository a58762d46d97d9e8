/*
 * Checks whenFailed on a promise that ends with an exception and on one that ends normally. The
 * results are read right after finish() without running an event loop, so the handler has to be
 * called by then.
 */
#include "core/async/future_failure.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <stdexcept>
#include <string>

namespace corvane {
namespace {

TEST(WhenFailedTest, HandsOverWhateverWasThrownAndIgnoresSuccess) {
    std::string seen;
    QPromise<int> failing;
    whenFailed(failing.future(), [&](const std::exception_ptr& error) { seen = describeError(error); });
    failing.start();
    failing.setException(std::make_exception_ptr(std::runtime_error("disk full")));
    failing.finish();
    EXPECT_EQ(seen, "disk full");

    bool called = false;
    QPromise<void> succeeding;
    whenFailed(succeeding.future(), [&](const std::exception_ptr&) { called = true; });
    succeeding.start();
    succeeding.finish();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace corvane
