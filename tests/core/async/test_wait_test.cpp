// The tests' shared wait: one hang bound stretched by the environment, and a miss that names where
// the test was waiting.
#include <gtest/gtest.h>

#include <QPromise>

#include "tests/support/qt_wait.h"

namespace corvane::testing {
namespace {

TEST(TestWait, TheScaleOnlyEverLengthensTheFiveMinutes) {
    // A text counts only if the whole of it is a finite number above 1. "0.5" and "-4" would
    // shorten the wait, "2x" has a rest that is no number, and "inf" has no end, so these fall
    // back to 1.
    const struct {
        const char* text;
        double scale;
    } cases[] = {
        {nullptr, 1.0}, {"", 1.0},   {"3", 3.0},     {"2.5", 2.5}, {"0.5", 1.0},
        {"0", 1.0},     {"-4", 1.0}, {"fast", 1.0}, {"2x", 1.0},  {"inf", 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(waitScaleOf(c.text), c.scale) << (c.text == nullptr ? "unset" : c.text);
    }
    // A lower limit and not an equality, since the environment of the run may stretch the bound.
    EXPECT_GE(hangBoundMs(), 5 * 60 * 1000);
}

TEST(TestWait, AFutureThatTimesOutNamesTheAwaitingPlace) {
    QPromise<int> never;
    never.start();
    try {
        // A bound of 0 lets the wait give up without holding up the test.
        await(never.future(), 0);
        FAIL() << "an unfinished future was awaited";
    } catch (const std::runtime_error& error) {
        // Only the file name and the colon are looked for, so the test can move within its file.
        EXPECT_NE(std::string(error.what()).find("test_wait_test.cpp:"), std::string::npos) << error.what();
    }
    never.finish();
}

TEST(TestWait, TheBoundlessFormsEndAsSoonAsTheirEventComes) {
    QPromise<int> promise;
    promise.start();
    QFuture<int> future = promise.future();
    int polls = 0;
    // The third poll finishes the promise and sees the future finished in the same call, so the
    // wait ends there.
    EXPECT_TRUE(waitUntil([&] {
        if (++polls == 3) {
            promise.addResult(7);
            promise.finish();
        }
        return future.isFinished();
    }));
    EXPECT_EQ(await(future), 7);
}

}  // namespace
}  // namespace corvane::testing
