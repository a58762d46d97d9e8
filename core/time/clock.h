#pragma once

#include <functional>
#include <memory>

#include "core/time/timestamp.h"

namespace corvane {

/// The source of "now". Code that stamps or schedules takes a clock, so tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
};

/// The system's real-time clock, in UTC.
class SystemClock final : public Clock {
public:
    Timestamp now() const override;
    /// The process-wide instance.
    static std::shared_ptr<const Clock> shared();
};

/// A clock that shows a set time until it is told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Timestamp start) : _now(start) {}
    Timestamp now() const override { return _now; }
    void set(Timestamp instant) { _now = instant; }
    void advance(std::chrono::microseconds by) { _now += by; }

private:
    Timestamp _now;
};

}  // namespace corvane
