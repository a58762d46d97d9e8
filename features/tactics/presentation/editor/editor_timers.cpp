#include "features/tactics/presentation/editor/editor_timers.h"

#include <QTimer>

namespace corvane::tactics {

namespace {

class QtEditorTimer final : public EditorTimer {
public:
    explicit QtEditorTimer(bool repeating) {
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

EditorTimerFactory EditorTimerFactory::qt() {
    return {[] { return std::unique_ptr<EditorTimer>(std::make_unique<QtEditorTimer>(false)); },
            [] {
                return std::unique_ptr<EditorTimer>(std::make_unique<QtEditorTimer>(true));
            }};
}

}  // namespace corvane::tactics
