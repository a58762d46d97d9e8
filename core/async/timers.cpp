#include "core/async/timers.h"

#include <QTimer>

namespace corvane {

namespace {

class EventLoopTimer final : public Timer {
public:
    explicit EventLoopTimer(bool repeating) {
        _timer.setSingleShot(!repeating);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            // A repeating timer keeps its function; a single shot lets go of it before it runs,
            // so the function may start the timer again.
            if (_timer.isSingleShot()) {
                if (auto fire = std::exchange(_fire, nullptr)) {
                    fire();
                }
            } else if (_fire) {
                _fire();
            }
        });
    }
    void start(int ms, std::function<void()> fire) override {
        _fire = std::move(fire);
        _timer.start(ms);
    }
    void cancel() override {
        _timer.stop();
        _fire = nullptr;
    }
    bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
    std::function<void()> _fire;
};

}  // namespace

TimerFactory TimerFactory::qt() {
    return {[] { return std::unique_ptr<Timer>(std::make_unique<EventLoopTimer>(false)); },
            [] {
                return std::unique_ptr<Timer>(std::make_unique<EventLoopTimer>(true));
            }};
}

}  // namespace corvane
