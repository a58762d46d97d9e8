// Save, leave and sync status of the tactic editor.
#include <utility>

#include "core/coroutines/future_task.h"
#include "core/sync/sync_revision.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "shared/startup/startup_ports.h"

namespace corvane::tactics {

QFuture<void> TacticEditorScreenState::writeRevision(db::Tactic tactic) {
    if (_revisionWrite) {
        return *_revisionWrite;
    }
    auto write = [](TacticEditorScreenState* self, std::shared_ptr<bool> alive,
                    db::Tactic row) -> QFuture<void> {
        try {
            co_await awaitFuture(self->persistCamera());
            if (!*alive) {
                co_return;
            }
            co_await awaitFuture(self->repository()->saveRevision(std::move(row)));
            if (!*alive) {
                co_return;
            }
            self->_sessionDirty = false;
            self->_revisionWrite.reset();
        } catch (...) {
            if (*alive) {
                self->_revisionWrite.reset();
            }
            throw;
        }
    };
    QFuture<void> future = write(this, _alive, std::move(tactic));
    // A write that finished at once has nothing to share.
    if (!future.isFinished()) {
        _revisionWrite = future;
    }
    return future;
}

QFuture<void> TacticEditorScreenState::save(db::Tactic tactic) {
    const auto alive = _alive;
    if (!_watches) {
        co_return;
    }
    co_await awaitFuture(writeRevision(std::move(tactic)));
    if (!*alive) {
        co_return;
    }
    co_await awaitFuture(sync().syncNow());
    if (!*alive) {
        co_return;
    }
    // The pass may have failed or found no network: read what it left rather than claim success.
    co_await awaitFuture(refreshSyncStatus(true));
}

QFuture<void> TacticEditorScreenState::leave(db::Tactic tactic) {
    const auto alive = _alive;
    if (!_watches) {
        co_return;
    }
    if (_revisionWrite) {
        co_await awaitFuture(*_revisionWrite);
        if (!*alive) {
            co_return;
        }
    }
    _cameraSaveTimer->cancel();
    if (_sessionDirty) {
        co_await awaitFuture(persistCamera());
        if (!*alive) {
            co_return;
        }
    }
    const db::Tactic fresh = co_await awaitFuture(repository()->getById(tactic.id));
    if (!*alive) {
        co_return;
    }
    // A viewer has nothing of their own to save.
    if (_sessionDirty && fresh.hasUnsavedDraft && _build.canEdit) {
        const std::optional<std::string> choice = co_await awaitFuture(_deps.ui->askUnsavedChoice());
        if (!*alive || !TacticEditorPresenter::shouldLeaveAfterUnsavedChoice(choice)) {
            co_return;
        }
        if (*choice == "save") {
            co_await awaitFuture(writeRevision(fresh));
            if (!*alive) {
                co_return;
            }
            run(sync().syncNow());
        }
    }
    live().leave();
    _deps.ui->navigate("/tactics");
}

void TacticEditorScreenState::queueSyncStatus() {
    if (!_watches) {
        return;
    }
    const std::int64_t revision = syncRevision();
    if (_syncStatusLoaded && revision == _syncRevisionSeen) {
        return;
    }
    // Marked as read at once, so the rebuilds before the answer arrives ask no second time.
    _syncRevisionSeen = revision;
    _syncStatusLoaded = true;
    runQuietly(refreshSyncStatus(true), "Reading the sync status");
}

QFuture<void> TacticEditorScreenState::refreshSyncStatus(bool force) {
    const auto alive = _alive;
    if (!_watches) {
        co_return;
    }
    SyncStatusKind status = SyncStatusKind::onDevice;
    // In local mode nothing is ever pushed: the outbox's rows stay on the device.
    if (!localMode()) {
        status = co_await awaitFuture(sync().statusFor());
    }
    if (!*alive) {
        co_return;
    }
    // A peer's edits made while the live link was down reach this device only by a pass.
    if (status == SyncStatusKind::synchronized && _peerEditsMayWait) {
        status = SyncStatusKind::syncing;
    }
    if (force || status != _syncStatus) {
        const bool changed = status != _syncStatus;
        _syncStatus = status;
        _syncStatusLoaded = true;
        if (changed) {
            Q_EMIT syncStatusChanged();
        }
        scheduleRebuild();
    }
}

void TacticEditorScreenState::onLiveLink(bool joined) {
    const bool wasJoined = std::exchange(_liveJoined, joined);
    if (wasJoined && !joined) {
        _peerEditsMayWait = true;
        runQuietly(refreshSyncStatus(false), "Reading the sync status");
    } else if (!wasJoined && joined && _peerEditsMayWait) {
        runQuietly(catchUpAfterLink(), "The pass after the live link returned");
    }
}

QFuture<void> TacticEditorScreenState::catchUpAfterLink() {
    const auto alive = _alive;
    if (!_watches) {
        co_return;
    }
    co_await awaitFuture(sync().syncNow());
    if (!*alive || !_watches) {
        co_return;
    }
    // Edits the link missed after the pass began come live again; those before it, the pass brought.
    if (_liveJoined) {
        _peerEditsMayWait = false;
    }
    co_await awaitFuture(refreshSyncStatus(true));
}

QFuture<void> TacticEditorScreenState::retrySync() {
    const auto alive = _alive;
    if (!*alive || !_watches) {
        co_return;
    }
    if (!localMode()) {
        _syncStatus = SyncStatusKind::syncing;
        Q_EMIT syncStatusChanged();
        scheduleRebuild();
    }
    co_await awaitFuture(sync().syncNow());
    if (!*alive) {
        co_return;
    }
    co_await awaitFuture(refreshSyncStatus(true));
}

void TacticEditorScreenState::share() {
    if (!mounted() || !_build.access.canShare) {
        return;
    }
    if (_deps.ui->ensureOnline()) {
        _deps.ui->openShareDialog(_tacticId);
    }
}

void TacticEditorScreenState::openComments(const EditorContentAccess& access) {
    if (!mounted()) {
        return;
    }
    _deps.ui->openCommentsSheet(access.canComment, _tacticId);
}

}  // namespace corvane::tactics
