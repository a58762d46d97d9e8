/*
 * Turns timer ticks, local changes and a return to the foreground into runs of the configured
 * pass. These triggers end in `requestNow`, which joins the unfinished pass in `_running` or
 * enters `runGated`, where the gate is asked first. `start` must come first for the periodic timer
 * and the hook to exist, and `dispose` takes both down again. A coroutine that resumes after a
 * wait checks the weak token before it touches members.
 */
#include "core/sync/sync_scheduler.h"

#include <QTimer>

#include "core/coroutines/future_task.h"
#include "core/sync/local_change_hook.h"

namespace corvane {

// `hidden` is also the answer for a value outside the listed cases; `detached` is never returned
// here.
AppLifecycleState lifecycleStateOf(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            return AppLifecycleState::resumed;
        case Qt::ApplicationInactive:
            return AppLifecycleState::inactive;
        case Qt::ApplicationSuspended:
            return AppLifecycleState::paused;
        case Qt::ApplicationHidden:
            break;
    }
    return AppLifecycleState::hidden;
}

namespace {

/// The token of the scheduler whose `requestSoon` is the installed hook, if any.
std::weak_ptr<int>& installedHookToken() {
    // Weak, so that the slot doesn't keep a scheduler's token alive: `alive.expired()` in
    // `runGated` relies on the token dying with its scheduler.
    static std::weak_ptr<int> token;
    return token;
}

}  // namespace

SyncScheduler::SyncScheduler(Options options) : _options(std::move(options)) {}

SyncScheduler::~SyncScheduler() {
    dispose();
}

void SyncScheduler::start() {
    if (_started) {
        return;
    }
    _started = true;
    if (_options.observeLifecycle) {
        _options.observeLifecycle(this);
    }
    // The hook captures a bare `this`, so it must be removed before the scheduler goes; the
    // destructor does that through `dispose`.
    setLocalChangeHook([this] { requestSoon(); });
    installedHookToken() = _token;
    _periodicTimer = std::make_unique<QTimer>();
    _periodicTimer->setInterval(_options.interval);
    QObject::connect(_periodicTimer.get(), &QTimer::timeout, [this] { requestNow(); });
    _periodicTimer->start();
    requestNow();
}

// With the default debounce of 800 ms, changes at 0 ms and 500 ms lead to one request, at 1300 ms.
void SyncScheduler::requestSoon() {
    if (!_debounceTimer) {
        _debounceTimer = std::make_unique<QTimer>();
        _debounceTimer->setSingleShot(true);
        QObject::connect(_debounceTimer.get(), &QTimer::timeout, [this] { requestNow(); });
    }
    // Restarting the one-shot timer replaces the earlier request.
    _debounceTimer->start(_options.debounce);
}

QFuture<void> SyncScheduler::requestNow() {
    if (_running && !_running->isFinished()) {
        // A flag and not a count: three requests during one pass still give a single further
        // request after it.
        _rerunRequested = true;
        return *_running;
    }
    return runGated();
}

QFuture<void> SyncScheduler::runGated() {
    // Taken before the first wait, while `this` is certainly valid.
    const std::weak_ptr<int> alive = _token;
    if (_options.gate) {
        bool allowed = false;
        try {
            allowed = co_await awaitFuture(_options.gate());
        } catch (...) {
            // A gate that throws or whose future fails counts as a refusal.
            allowed = false;
        }
        if (!allowed || alive.expired()) {
            co_return;
        }
    }
    // The pass absorbs its own errors; so does this wrapper, so none leaves the scheduler.
    const auto absorbed = [](std::function<QFuture<void>()> run) -> QFuture<void> {
        try {
            co_await awaitFuture(run());
        } catch (...) {
        }
    };
    const std::uint64_t number = ++_runNumber;
    // `absorbed` takes the function by value, so its coroutine keeps its own copy while the pass
    // runs. The call itself is inside its `try`, so an error thrown before a future exists is
    // swallowed too.
    QFuture<void> pass = absorbed(_options.run);
    _running = pass;
    co_await awaitFuture(pass);
    if (alive.expired()) {
        co_return;
    }
    // Clears the record only if no later pass has taken a number since, so a newer pass stays
    // joinable.
    if (_runNumber == number) {
        _running.reset();
    }
    // The flag is cleared before the new request, so requests made during the next pass can set it
    // afresh.
    if (std::exchange(_rerunRequested, false)) {
        requestNow();
    }
}

void SyncScheduler::didChangeAppLifecycleState(AppLifecycleState state) {
    if (state == AppLifecycleState::resumed) {
        requestNow();
    }
}

void SyncScheduler::dispose() {
    if (_periodicTimer) {
        _periodicTimer->stop();
        _periodicTimer.reset();
    }
    if (_debounceTimer) {
        _debounceTimer->stop();
        _debounceTimer.reset();
    }
    // An empty or expired slot locks to null, which never equals `_token`, so a scheduler that
    // installed nothing leaves the hook alone.
    if (installedHookToken().lock() == _token) {
        setLocalChangeHook({});
        installedHookToken().reset();
    }
    if (_started && _options.unobserveLifecycle) {
        _options.unobserveLifecycle(this);
    }
    _started = false;
}

}  // namespace corvane
