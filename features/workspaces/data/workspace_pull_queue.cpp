/*
 * Runs pulls one after another by chaining each to the one before it, whether that one succeeded
 * or failed.
 */
#include "features/workspaces/data/workspace_pull_queue.h"

#include "core/coroutines/future_task.h"

namespace corvane {

namespace {

QFuture<void> runAfter(std::optional<QFuture<void>> previousParameter, std::function<QFuture<void>()> runParameter) {
    const std::optional<QFuture<void>> previous = previousParameter;
    const std::function<QFuture<void>()> run = runParameter;
    if (previous) {
        try {
            co_await awaitFuture(*previous);
        } catch (...) {
            // the earlier run's failure is its caller's
        }
    }
    QFuture<void> started = run();
    co_await awaitFuture(std::move(started));
}

}  // namespace

// With A still running, B waits for A and C waits for B, because the tail is replaced on each
// call. A finished tail is not waited for. The returned future carries only its own run's failure.
QFuture<void> WorkspacePullQueue::enqueue(std::function<QFuture<void>()> run) {
    std::optional<QFuture<void>> previous;
    if (_tail && !_tail->isFinished()) {
        previous = _tail;
    }
    QFuture<void> next = runAfter(std::move(previous), std::move(run));
    _tail = next;
    return next;
}

const Provider<WorkspacePullQueue> workspacePullQueueProvider("workspacePullQueueProvider",
                                                              [](ProviderRef&) { return WorkspacePullQueue(); });

}  // namespace corvane
