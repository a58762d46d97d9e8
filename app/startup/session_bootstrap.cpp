/*
 * Drives the workspace hydration from session and connectivity changes. Listeners post their work
 * to the event loop, `applySession` decides whether a change needs a new run, and `hydrateCloud`
 * lists local memberships, pulls from the cloud where allowed and reports the outcome. All of it
 * shares one `State`, whose generation number marks the current run: work resuming after a wait
 * checks that number and the disposed flag before it publishes anything. A retry of the database
 * or a change of user raises the number, which silences older runs without cancelling them.
 */
#include "app/startup/session_bootstrap.h"

#include <QTimer>
#include <QtGlobal>
#include <optional>

#include "app/startup/launch_progress.h"
#include "core/async/future_failure.h"
#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/push/push_service.h"
#include "shared/l10n/labels/app_locales.h"
#include "shared/l10n/locale_controller.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

namespace session_bootstrap_detail {

// Shared by the bootstrap, its listeners and the running coroutines. Coroutines hold it by shared
// pointer, so it outlives the provider while they wait; `disposed` then tells them to stop.
struct State {
    bool disposed = false;
    int generation = 0;
    // The generation whose hydration is under way, empty when none is. It keeps a second start
    // within one generation from running beside the first.
    std::optional<int> hydratingGeneration;

    std::shared_ptr<Observable<StartupSession>> session;
    std::shared_ptr<Observable<std::optional<bool>>> connectivity;
    std::shared_ptr<WorkspaceHydrationState> hydration;
    std::shared_ptr<LaunchProgressNotifier> progress;
    std::shared_ptr<StartupWorkspaces> workspaces;
    std::shared_ptr<StartupSync> sync;
    std::shared_ptr<StartupDatabase> database;
    std::shared_ptr<StartupDataNotifier> data;
    /// Whether this open's kept-aside copy has been asked for.
    bool keptAsideAsked = false;
    std::shared_ptr<PushService> push;
    std::shared_ptr<LocaleController> locale;
    int cloudLimitMs = SessionBootstrap::kCloudHydrationLimitMs;
    std::vector<Subscription> listening;

    // Example: a run begun under generation 3 is no longer current once a user change has raised
    // the number to 4.
    bool isCurrent(int run) const { return !disposed && generation == run; }
    void reportProgress(LaunchPhase phase, bool localOnly = false) const {
        if (!disposed) {
            progress->show(phase, localOnly);
        }
    }
};

}  // namespace session_bootstrap_detail

using session_bootstrap_detail::State;

namespace {

/// Work handed to the event loop, after the notification that carried it has settled.
template <typename F>
void microtask(const std::shared_ptr<State>& state, F work) {
    // The flag is checked when the work runs, not when it is queued, because the bootstrap may be
    // disposed in between.
    QTimer::singleShot(0, [state, work = std::move(work)]() mutable {
        if (!state->disposed) {
            work();
        }
    });
}

// A failed listing leaves through the future without marking anything ready; the caller decides
// what follows.
QFuture<void> markLocalReady(std::shared_ptr<State> state, int run) {
    const std::vector<std::string> memberships = co_await awaitFuture(state->workspaces->listMemberships());
    if (state->disposed) {
        co_return;
    }
    if (state->isCurrent(run)) {
        state->reportProgress(LaunchPhase::ready);
        // The flag says whether the listing found any membership, so an empty list still ends the
        // wait.
        state->hydration->markReady(!memberships.empty());
    }
}

/// What the run learnt of the local data: the cause of a database failure (the error page), or that
/// it opened (the page goes, and the first time the kept-aside copy of a rebuild is asked for).
QFuture<void> reportData(std::shared_ptr<State> state, int run, std::exception_ptr failure) {
    if (!state->isCurrent(run)) {
        co_return;
    }
    StartupData next = state->data->state();
    next.retrying = false;
    next.failure = failure ? db::databaseFailureOf(failure) : std::nullopt;
    state->data->set(next);
    if (next.failure || state->keptAsideAsked) {
        co_return;
    }
    // Set before the wait, so that another report arriving meanwhile does not ask a second time.
    // `retryData` clears it for the next open.
    state->keptAsideAsked = true;
    std::optional<std::string> kept;
    try {
        kept = co_await awaitFuture(state->database->keptAsideCopy());
    } catch (...) {
        co_return;  // the open failed after all; the next listing shows why
    }
    if (kept && state->isCurrent(run)) {
        // Reads the state again instead of reusing `next`, since it may have changed during the
        // wait.
        StartupData shown = state->data->state();
        shown.keptAsideCopy = kept;
        state->data->set(std::move(shown));
    }
}

QFuture<void> hydrateCloud(std::shared_ptr<State> state, bool localOnly) {
    const int run = state->generation;
    if (state->hydratingGeneration == run) {
        co_return;  // this generation is being hydrated already
    }
    const StartupSession session = state->session->state();
    if (!session.signedIn || !session.userId) {
        state->hydration->reset();
        state->reportProgress(LaunchPhase::preparing);
        co_return;
    }
    // Claimed before the first wait, so a later start in the same generation sees it and leaves.
    state->hydratingGeneration = run;
    const std::string userId = *session.userId;
    const std::string displayName = session.displayName.value_or("");
    std::exception_ptr failure;
    try {
        state->reportProgress(LaunchPhase::openingWorkspace, session.localMode);
        // The personal workspace is ensured before the listing, so that the listing can include
        // it.
        if (session.localMode) {
            co_await awaitFuture(state->workspaces->ensurePersonal(displayName, userId));
        }
        // Each step resumes on the event loop, maybe after the container went: nothing of it is
        // touched again once the bootstrap is disposed.
        if (state->disposed) {
            co_return;
        }
        const std::vector<std::string> memberships =
            co_await awaitFuture(state->workspaces->listMemberships());
        if (state->isCurrent(run)) {
            const bool online = state->connectivity->state().value_or(false);
            // With two memberships stored, a cloud user gets into the app here and the pull goes
            // on afterwards. With none, an online cloud user waits for the pull, as there is
            // nothing to show yet. Unknown connectivity counts as offline.
            if (!memberships.empty() || localOnly || !online || !session.cloudSession) {
                // Local data is enough to open the application.
                co_await awaitFuture(markLocalReady(state, run));
            }
            if (!localOnly && online && session.cloudSession && !session.localMode && !state->disposed) {
                // A failure here lands in the catch below, after which the local data is still
                // listed and marked ready.
                co_await awaitFuture(withTimeout(state->workspaces->hydrateSignedInUser(displayName, userId),
                                                 state->cloudLimitMs));
                if (state->isCurrent(run)) {
                    state->sync->startScheduler();
                    (void)state->push->start(pushLocaleCode(AppLocales::encode(state->locale->state())));
                    (void)state->sync->syncNow();  // not awaited; its failure is the sync status's
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (state->disposed) {
        co_return;
    }
    if (state->isCurrent(run)) {
        // Lists again after success and failure alike, so that memberships the pull brought in are
        // counted.
        std::exception_ptr listing;
        try {
            co_await awaitFuture(markLocalReady(state, run));
        } catch (...) {
            listing = std::current_exception();
        }
        if (state->disposed) {
            co_return;
        }
        // Even a failed listing ends the hydration, as one without memberships, instead of leaving
        // it pending.
        if (listing && state->isCurrent(run)) {
            state->hydration->markReady(false);
        }
        // The first failure of the local data is the one the coach is told of.
        const bool dataFailed = failure && db::databaseFailureOf(failure);
        // If the pull failed for a reason outside the database and the listing then failed, the
        // listing's failure is reported. If the first failure already came from the database, that
        // one is kept. With neither, null is passed, which clears the error page.
        logFailure(reportData(state, run, dataFailed || !listing ? failure : listing), "Reading the local data");
    }
    // A newer run may have put its own number here; clearing that would let a second hydration
    // start beside it.
    if (state->hydratingGeneration == run) {
        state->hydratingGeneration.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void startHydration(const std::shared_ptr<State>& state, bool localOnly) {
    logFailure(hydrateCloud(state, localOnly), "Workspace hydration");
}

// `previous` is empty on the first call, so a user who is already signed in is treated as a new
// one.
void applySession(const std::shared_ptr<State>& state, const std::optional<StartupSession>& previous,
                  const StartupSession& next) {
    if (next.signedIn && next.userId) {
        const bool sameUser = previous && previous->userId == next.userId;
        if (sameUser) {
            if (previous->cloudSession && !next.cloudSession) {
                // Losing the cloud session makes a pull under way stale and starts a local run;
                // the check below then returns. Gaining one passes that check and hydrates without
                // a reset, so what is already ready stays so.
                ++state->generation;
                (void)state->push->stop();
                startHydration(state, true);
            }
            if (!(!previous->cloudSession && next.cloudSession)) {
                return;  // a refreshed token or the like: nothing to do
            }
        } else {
            ++state->generation;
            state->hydration->reset();
            state->reportProgress(LaunchPhase::restoringSession, next.localMode);
        }
        startHydration(state, false);
        return;
    }
    ++state->generation;
    if (previous && previous->signedIn) {
        (void)state->push->stop();
    }
    state->hydration->reset();
    state->reportProgress(LaunchPhase::preparing);
}

}  // namespace

// The order matters: `retrying` is set first to block a second call, and the generation rises
// before the reopen so that runs over the failed database publish nothing more. `reportData`
// clears `retrying` when the new run ends.
void SessionBootstrap::retryData() const {
    // A copy of the pointer, because the reopen may replace this bootstrap while the method still
    // needs the state.
    const std::shared_ptr<State> state = _state;
    const StartupData data = state->data->state();
    if (state->disposed || !data.failure || data.retrying) {
        return;
    }
    StartupData next = data;
    next.retrying = true;
    state->data->set(std::move(next));
    state->keptAsideAsked = false;
    ++state->generation;
    state->hydration->reset();
    state->reportProgress(LaunchPhase::openingWorkspace, state->session->state().localMode);
    // Everything over the failed database is made again over a new one; should that rebuild this
    // bootstrap too, the new one starts the hydration itself.
    state->database->reopen();
    if (!state->disposed) {
        startHydration(state, false);
    }
}

QFuture<void> SessionBootstrap::enterOffline() const {
    if (_state->disposed) {
        return QtFuture::makeReadyFuture();
    }
    return hydrateCloud(_state, true);
}

// An empty code is treated like "system" and gives "en", while "de" stays "de".
std::string pushLocaleCode(const std::string& storedLocaleCode) {
    return storedLocaleCode.empty() || storedLocaleCode == "system" ? "en" : storedLocaleCode;
}

const Provider<StartupDataNotifier> startupDataProvider("startupDataProvider",
                                                       [](ProviderRef&) { return StartupDataNotifier(); });

const Provider<int> cloudHydrationLimitProvider("cloudHydrationLimitProvider", [](ProviderRef&) {
    return SessionBootstrap::kCloudHydrationLimitMs;
});

const Provider<SessionBootstrap> sessionBootstrapProvider("sessionBootstrapProvider", [](ProviderRef& ref) {
    auto state = std::make_shared<State>();
    state->session = ref.watch(startupSessionProvider);
    state->connectivity = ref.watch(startupConnectivityProvider);
    state->hydration = ref.watch(startupHydrationProvider);
    state->progress = ref.watch(launchProgressProvider);
    state->workspaces = *ref.watch(startupWorkspacesProvider);
    state->sync = *ref.watch(startupSyncProvider);
    state->database = *ref.watch(startupDatabaseProvider);
    state->data = ref.watch(startupDataProvider);
    state->push = ref.watch(pushServiceProvider);
    state->locale = ref.watch(localeControllerProvider);
    state->cloudLimitMs = *ref.watch(cloudHydrationLimitProvider);
    // The flag goes first, so work already queued or waiting finds it set; clearing the
    // subscriptions then ends new notifications.
    ref.onDispose([state] {
        state->disposed = true;
        state->listening.clear();
    });

    // The state owns these subscriptions, so a strong pointer in the listeners would make it keep
    // itself alive.
    std::weak_ptr<State> weak = state;
    state->listening.push_back(
        state->session->listen([weak](const StartupSession& previous, const StartupSession& next) {
            if (auto alive = weak.lock()) {
                microtask(alive, [alive, previous, next] { applySession(alive, previous, next); });
            }
        }));
    state->listening.push_back(state->connectivity->listen(
        [weak](const std::optional<bool>& previous, const std::optional<bool>& next) {
            auto alive = weak.lock();
            // Reacts to the step to online only: unknown or false to true starts a run, true to
            // true does not.
            if (alive && next.value_or(false) && !previous.value_or(false)) {
                microtask(alive, [alive] { startHydration(alive, false); });
            }
        }));
    const StartupSession current = state->session->state();
    // Queued like the listeners' work, so the first run starts after this factory has returned.
    microtask(state, [state, current] { applySession(state, std::nullopt, current); });
    return SessionBootstrap(state);
});

}  // namespace corvane
