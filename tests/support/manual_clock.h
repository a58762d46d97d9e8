#pragma once

#include <chrono>

#include "core/time/clock.h"

namespace corvane {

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
