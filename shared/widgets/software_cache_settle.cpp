#include "shared/widgets/software_cache_settle.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>
#include <vector>

namespace corvane::widgets {

namespace {

constexpr char kWindowSettleName[] = "corvane-software-cache-settle";

/// One per window, shared by its settles: the quiet timer and the round under way.
class WindowSettle : public QObject {
public:
    explicit WindowSettle(QQuickWindow* window) : QObject(window) {
        setObjectName(QString::fromLatin1(kWindowSettleName));
        _quiet.setSingleShot(true);
        _quiet.setInterval(SoftwareCacheSettle::kQuietMs);
        QObject::connect(&_quiet, &QTimer::timeout, this, [this] {
            _step = Step::paused;
            tell(&SoftwareCacheSettle::pause);
        });
        // A threaded render loop swaps on its own thread; the context makes the call queued then.
        QObject::connect(window, &QQuickWindow::frameSwapped, this, [this] { frameSwapped(); });
    }

    static WindowSettle* of(QQuickWindow* window) {
        QObject* found =
            window->findChild<QObject*>(QString::fromLatin1(kWindowSettleName), Qt::FindDirectChildrenOnly);
        return found != nullptr ? static_cast<WindowSettle*>(found) : new WindowSettle(window);
    }

    void add(SoftwareCacheSettle* settle) { _settles.emplace_back(settle); }
    void remove(SoftwareCacheSettle* settle) {
        std::erase_if(_settles,
                      [settle](const QPointer<SoftwareCacheSettle>& kept) { return kept == settle; });
    }

private:
    enum class Step { none, paused, resumed };

    void frameSwapped() {
        // A resumed round whose frame never came is over: this frame is one of its own. A paused one
        // always resumes on the next frame, however late it comes, or its caches would stay still.
        if (_step == Step::resumed && _since.elapsed() > 4 * SoftwareCacheSettle::kQuietMs) {
            _step = Step::none;
        }
        switch (_step) {
            case Step::paused:
                _step = Step::resumed;
                _since.start();
                tell(&SoftwareCacheSettle::resume);
                return;
            case Step::resumed:
                _step = Step::none;
                return;
            case Step::none:
                _quiet.start();
                return;
        }
    }

    void tell(void (SoftwareCacheSettle::*signal)()) {
        std::erase_if(_settles, [](const QPointer<SoftwareCacheSettle>& settle) { return settle.isNull(); });
        for (const QPointer<SoftwareCacheSettle>& settle : std::vector(_settles)) {
            if (settle) {
                Q_EMIT(settle->*signal)();
            }
        }
    }

    QTimer _quiet;
    Step _step = Step::none;
    QElapsedTimer _since;
    std::vector<QPointer<SoftwareCacheSettle>> _settles;
};

}  // namespace

SoftwareCacheSettle::SoftwareCacheSettle(QObject* parent) : QObject(parent) {}

SoftwareCacheSettle::~SoftwareCacheSettle() {
    if (_window) {
        WindowSettle::of(_window)->remove(this);
    }
}

void SoftwareCacheSettle::setWindow(QQuickWindow* window) {
    if (window == _window) {
        return;
    }
    if (_window) {
        WindowSettle::of(_window)->remove(this);
    }
    _window = window;
    if (window != nullptr) {
        WindowSettle::of(window)->add(this);
    }
    Q_EMIT windowChanged();
}

}  // namespace corvane::widgets

#include "moc_software_cache_settle.cpp"
