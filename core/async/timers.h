#pragma once

// Timers made by one factory, so that a test runs them on a clock of its own while the running app
// keeps Qt's. Each timer belongs to one owner on the thread that made it.
#include <functional>
#include <memory>

namespace corvane {

class Timer {
public:
    virtual ~Timer() = default;
    /// Replaces a pending shot: `fire` runs once after `ms`, or every `ms` for a repeating timer,
    /// until cancelled.
    virtual void start(int ms, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

struct TimerFactory {
    std::function<std::unique_ptr<Timer>()> singleShot;
    std::function<std::unique_ptr<Timer>()> repeating;

    /// QTimers on the thread that makes them.
    static TimerFactory qt();
};

}  // namespace corvane
