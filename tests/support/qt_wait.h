#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace corvane::testing {

/// How far `hangBoundMs` stretches the five minutes: `CORVANE_TEST_WAIT_SCALE` when it is a number of
/// at least 1, so a slow machine can lengthen every wait but none falls below the shared default.
inline double waitScaleOf(const char* text) {
    if (text == nullptr || *text == '\0') {
        return 1.0;
    }
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(scale) || scale < 1.0) {
        return 1.0;
    }
    return scale;
}

/// The one bound of the tests' waits: it only catches a hang, so a wait on a busy machine, under the
/// sanitizers, still ends when its event comes and never on time alone.
inline int hangBoundMs() {
    static const int bound = [] {
        constexpr double kBaseMs = 5.0 * 60.0 * 1000.0;
        const double scaled = kBaseMs * waitScaleOf(std::getenv("CORVANE_TEST_WAIT_SCALE"));
        return static_cast<int>(std::min(scaled, static_cast<double>(std::numeric_limits<int>::max())));
    }();
    return bound;
}

/// Where in the tests a wait was made, taken as a default argument at the call. (Clang 14 over
/// libstdc++ 12 has no std::source_location; the builtins it rests on are there.)
struct WaitPlace {
    const char* file = "";
    int line = 0;

    static constexpr WaitPlace here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

/// "file:line" of a place in the tests.
inline std::string placeOf(const WaitPlace& where) {
    return std::string(where.file).append(":").append(std::to_string(where.line));
}

/// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held. Only for a
/// test about a time-out: every other wait takes the shared bound below.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

/// Runs the event loop until `done` holds; false, with the awaiting place printed, when it does not
/// within `hangBoundMs`.
inline bool waitUntil(const std::function<bool()>& done,
                      WaitPlace where = WaitPlace::here()) {
    if (waitUntil(done, hangBoundMs())) {
        return true;
    }
    std::fprintf(stderr, "The wait at %s did not hold within %d ms\n", placeOf(where).c_str(), hangBoundMs());
    return false;
}

/// Runs the event loop for `ms` of wall time, for a check that nothing more happens meanwhile.
inline void runEventsFor(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
}

/// Runs the events that are already queued.
inline void drainEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

/// The future's result once it has finished, running the event loop meanwhile (futures complete
/// through it); rethrows the future's error. Throws, naming the awaiting place, when it has not
/// finished within `timeoutMs`.
template <typename T>
T await(QFuture<T> future, int timeoutMs, WaitPlace where = WaitPlace::here()) {
    if (!waitUntil([&] { return future.isFinished(); }, timeoutMs)) {
        throw std::runtime_error("The future awaited at " + placeOf(where) + " did not finish within " +
                                 std::to_string(timeoutMs) + " ms");
    }
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}

/// `await` within the shared bound.
template <typename T>
T await(QFuture<T> future, WaitPlace where = WaitPlace::here()) {
    return await(std::move(future), hangBoundMs(), where);
}

}  // namespace corvane::testing
