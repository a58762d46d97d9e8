#pragma once

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <memory>

#include "features/tactics/presentation/playback/ticker.h"

namespace corvane::tactics {

/// A ticker on the animation clock of the Qt event loop: under a Qt Quick window that clock is the
/// window's frame clock (its animation driver), elsewhere Qt's 16 ms animation timer.
class FrameClockTicker final : public Ticker {
public:
    FrameClockTicker();
    ~FrameClockTicker() override;

    /// A factory of frame-clock tickers.
    static TickerFactory factory();

protected:
    std::int64_t nowMs() const override { return _clock.elapsed(); }
    void startFrames() override;
    void stopFrames() override;

private:
    class Driver;
    friend class Driver;
    QElapsedTimer _clock;
    std::unique_ptr<Driver> _driver;
};

}  // namespace corvane::tactics
