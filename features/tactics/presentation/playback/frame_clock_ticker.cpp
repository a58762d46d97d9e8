/*
 * Drives a ticker from Qt's animation clock: an endless animation calls frame() on each of its
 * updates, while an elapsed timer started in the constructor supplies the time, so progress
 * follows the time passed and not the number of frames.
 */
#include "features/tactics/presentation/playback/frame_clock_ticker.h"

namespace corvane::tactics {

/// An endless animation whose every update is one frame of the ticker.
class FrameClockTicker::Driver final : public QAbstractAnimation {
public:
    explicit Driver(FrameClockTicker& ticker) : _ticker(ticker) {}
    // In Qt -1 means an undefined length, so the driver runs until stop().
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { _ticker.frame(); }

private:
    FrameClockTicker& _ticker;
};

FrameClockTicker::FrameClockTicker() : _driver(std::make_unique<Driver>(*this)) {
    _clock.start();
}

FrameClockTicker::~FrameClockTicker() {
    _driver->stop();
}

TickerFactory FrameClockTicker::factory() {
    return [] {
        return std::unique_ptr<Ticker>(std::make_unique<FrameClockTicker>());
    };
}

void FrameClockTicker::startFrames() {
    if (_driver->state() != QAbstractAnimation::Running) {
        _driver->start();
    }
}

void FrameClockTicker::stopFrames() {
    _driver->stop();
}

}  // namespace corvane::tactics
