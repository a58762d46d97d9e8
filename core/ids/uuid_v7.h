#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "core/time/clock.h"

namespace corvane {

/// Makes version 7 UUIDs in their lower-case text form. The 48-bit millisecond timestamp comes from
/// the clock; the 12 bits after the version are a counter, so ids made within one millisecond still
/// sort in the order they were made. When the counter runs out, or the clock steps back, the
/// timestamp is carried forward by one millisecond rather than reused. Thread-safe.
class UuidV7Generator {
public:
    explicit UuidV7Generator(std::shared_ptr<const Clock> clock = SystemClock::shared(),
                             std::uint64_t seed = std::random_device{}());

    std::string next();

    /// The process-wide generator on the system clock.
    static UuidV7Generator& shared();

private:
    std::shared_ptr<const Clock> _clock;
    std::mutex _mutex;
    std::mt19937_64 _random;
    std::int64_t _lastMilliseconds = -1;
    std::uint32_t _counter = 0;
};

/// A new UUID v7 from the process-wide generator.
std::string newUuidV7();

/// Whether `text` is a UUID in 8-4-4-4-12 hexadecimal form (either case).
bool isUuidText(std::string_view text);

}  // namespace corvane
