#pragma once

// A ticker whose frame clock moves only when told, for tests and benchmarks.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/tactics/presentation/playback/ticker.h"

namespace corvane::testing {

class ManualTicker final : public tactics::Ticker {
public:
    /// Moves the clock by `ms` and delivers one frame when a run is under way.
    void advance(std::int64_t ms) {
        _now += ms;
        if (_framesOn) {
            frame();
        }
    }
    /// Moves the clock in frames of `stepMs` until `ms` have passed.
    void advanceInFrames(std::int64_t ms, std::int64_t stepMs = 16) {
        for (std::int64_t done = 0; done < ms; done += stepMs) {
            advance(std::min(stepMs, ms - done));
        }
    }
    bool framesOn() const { return _framesOn; }

protected:
    std::int64_t nowMs() const override { return _now; }
    void startFrames() override { _framesOn = true; }
    void stopFrames() override { _framesOn = false; }

private:
    std::int64_t _now = 0;
    bool _framesOn = false;
};

/// A factory that keeps every ticker it makes reachable for the test (owned by the caller).
struct ManualTickers {
    std::vector<ManualTicker*> made;

    tactics::TickerFactory factory() {
        return [this] {
            auto ticker = std::make_unique<ManualTicker>();
            made.push_back(ticker.get());
            return std::unique_ptr<tactics::Ticker>(std::move(ticker));
        };
    }
};

}  // namespace corvane::testing
