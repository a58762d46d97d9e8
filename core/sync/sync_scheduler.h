#pragma once

// Decides when the sync engine runs a pass: once at start, every minute, shortly after the last local
// change and when the application returns to the foreground; never two at once, and a request that
// arrives during a pass becomes exactly one further pass after it. Runs on the UI thread.
#include <QtCore/qnamespace.h>

#include <QFuture>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace corvane {

/// The application's lifecycle states as the platform reports them.
enum class AppLifecycleState { resumed, inactive, paused, hidden, detached };

/// The name for a platform state: active is resumed, suspended is paused.
AppLifecycleState lifecycleStateOf(Qt::ApplicationState state);

class SyncScheduler {
public:
    struct Options {
        /// One pass: the engine's `syncNow`.
        std::function<QFuture<void>()> run;
        /// Whether a pass may run now (online, signed in, not local mode, a cloud session).
        std::function<QFuture<bool>()> gate;
        std::chrono::milliseconds interval = std::chrono::seconds(60);
        std::chrono::milliseconds debounce = std::chrono::milliseconds(800);
        /// Registers and removes the scheduler as an observer of the application's lifecycle.
        std::function<void(SyncScheduler*)> observeLifecycle{};
        std::function<void(SyncScheduler*)> unobserveLifecycle{};
    };

    explicit SyncScheduler(Options options);
    ~SyncScheduler();
    SyncScheduler(const SyncScheduler&) = delete;
    SyncScheduler& operator=(const SyncScheduler&) = delete;

    /// Observes the lifecycle, installs `localChangeHook`, starts the periodic timer and asks for a
    /// pass; a second call does nothing.
    void start();
    /// A pass one debounce from now, replacing an earlier such request.
    void requestSoon();
    /// A pass now; completes when the pass it started or joined completes, at once when the gate
    /// refuses.
    QFuture<void> requestNow();
    void didChangeAppLifecycleState(AppLifecycleState state);
    /// Stops the timers, removes the hook when it is still this scheduler's, stops observing.
    void dispose();

    bool started() const { return _started; }

private:
    QFuture<void> runGated();

    Options _options;
    std::unique_ptr<QTimer> _periodicTimer;
    std::unique_ptr<QTimer> _debounceTimer;
    std::optional<QFuture<void>> _running;
    std::uint64_t _runNumber = 0;
    bool _rerunRequested = false;
    bool _started = false;
    /// Identifies the hook this scheduler installed; a pass that ends after the scheduler is gone
    /// sees it expired and touches nothing.
    std::shared_ptr<int> _token = std::make_shared<int>(0);
};

}  // namespace corvane
