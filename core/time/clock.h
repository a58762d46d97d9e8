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

}  // namespace corvane
