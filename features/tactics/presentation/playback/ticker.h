#pragma once

// The animation value that drives a playback: a position in 0..1 with a duration, moved by runs on
// a frame clock. Subclasses supply the clock; the run rules live here so that the frame-clock ticker
// and the manual one used by tests and benchmarks behave alike.
#include <cstdint>
#include <functional>
#include <memory>

namespace corvane::tactics {

class Ticker {
public:
    using Listener = std::function<void()>;

    Ticker() = default;
    virtual ~Ticker() = default;
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    double value() const { return _value; }
    /// Halts any run (which then never completes), stores the value clamped to 0..1 and tells the
    /// listener.
    void setValue(double value);
    /// Wall-clock length of a run over the whole range, ms. A change applies from the next run.
    std::int64_t durationMs() const { return _durationMs; }
    void setDurationMs(std::int64_t durationMs) { _durationMs = durationMs < 0 ? 0 : durationMs; }

    /// A linear run from the current value to 1.
    void forward(std::function<void()> onComplete = {}) { animateTo(1.0, std::move(onComplete)); }
    /// A linear run to `target`, taking |target − value| × duration (at once when that is 0);
    /// `onComplete` runs after the last value was reported, unless the run is halted first.
    void animateTo(double target, std::function<void()> onComplete = {});
    /// Halts a run; it never completes.
    void stop();
    bool isAnimating() const { return _running; }

    /// The one listener, told of every change of the value.
    void setListener(Listener listener) { _listener = std::move(listener); }

protected:
    /// The frame clock's time, ms.
    virtual std::int64_t nowMs() const = 0;
    /// Start or stop delivering `frame()` on every frame.
    virtual void startFrames() = 0;
    virtual void stopFrames() = 0;
    /// One frame of the clock.
    void frame();

private:
    void report();
    void halt();

    double _value = 0.0;
    std::int64_t _durationMs = 0;
    bool _running = false;
    double _from = 0.0;
    double _target = 0.0;
    std::int64_t _startMs = 0;
    double _runMs = 0.0;
    std::function<void()> _onComplete;
    std::uint64_t _run = 0;  // the number of the current run, so a halted run cannot complete
    Listener _listener;
};

/// Makes the tickers of one screen.
using TickerFactory = std::function<std::unique_ptr<Ticker>()>;

}  // namespace corvane::tactics
