/*
 * Supplies the current time from the system clock, cut to whole microseconds, through one shared
 * instance built on first use.
 */
#include "core/time/clock.h"

namespace corvane {

Timestamp SystemClock::now() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::shared_ptr<const Clock> SystemClock::shared() {
    static const auto instance = std::make_shared<const SystemClock>();
    return instance;
}

}  // namespace corvane
