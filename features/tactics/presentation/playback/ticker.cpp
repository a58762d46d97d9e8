/*
 * Moves a value in 0..1 linearly to a target on the subclass's clock. A halt or a new run changes
 * the run number, so code that has just called the listener can tell whether its own run still
 * stands before completing it. The listener is called synchronously and may itself start or stop
 * runs.
 */
#include "features/tactics/presentation/playback/ticker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::tactics {

void Ticker::setValue(double value) {
    halt();
    _value = std::clamp(value, 0.0, 1.0);
    report();
}

void Ticker::animateTo(double target, std::function<void()> onComplete) {
    halt();
    _from = _value;
    _target = std::clamp(target, 0.0, 1.0);
    // From 0.25 to 0.75 with a duration of 8000 ms takes 4000 ms.
    _runMs = std::abs(_target - _from) * static_cast<double>(_durationMs);
    _onComplete = std::move(onComplete);
    const std::uint64_t run = ++_run;
    if (_runMs <= 0.0) {
        _value = _target;
        report();
        if (run == _run) {
            // Emptied before the call, so the callback can start a run with a completion of its
            // own.
            if (auto done = std::exchange(_onComplete, nullptr)) {
                done();
            }
        }
        return;
    }
    _running = true;
    _startMs = nowMs();
    startFrames();
}

void Ticker::stop() {
    halt();
}

void Ticker::halt() {
    ++_run;
    _onComplete = nullptr;
    if (_running) {
        _running = false;
        stopFrames();
    }
}

void Ticker::frame() {
    if (!_running) {
        return;
    }
    const double elapsed = static_cast<double>(nowMs() - _startMs);
    const double t = std::clamp(elapsed / _runMs, 0.0, 1.0);
    const std::uint64_t run = _run;
    _value = t >= 1.0 ? _target : _from + (_target - _from) * t;
    if (t >= 1.0) {
        _running = false;
        stopFrames();
    }
    report();
    // The listener may have started another run or halted this one.
    if (t >= 1.0 && run == _run) {
        if (auto done = std::exchange(_onComplete, nullptr)) {
            done();
        }
    }
}

void Ticker::report() {
    if (_listener) {
        _listener();
    }
}

}  // namespace corvane::tactics
