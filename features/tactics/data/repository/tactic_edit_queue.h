#pragma once

// Edits of one tactic run one after another: each starts once the previous edit of the same tactic
// has finished (whether it succeeded or failed), so the reads an edit decides on are never
// overtaken by another edit of that tactic. Edits of different tactics do not wait for each other.
// Used on the UI thread only.
#include <QFuture>
#include <QPromise>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/coroutines/future_task.h"
#include "core/providers/provider_container.h"

namespace corvane::tactics {

class TacticEditQueue {
public:
    /// Starts `edit` after the edits of `tacticId` queued before it; completes with its outcome.
    template <typename T>
    QFuture<T> run(const std::string& tacticId, std::function<QFuture<T>()> edit) {
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        QFuture<void> previous = std::exchange(_tails[tacticId], done->future());
        return chained<T>(std::move(previous), std::move(edit), std::move(done));
    }

    /// Whether an edit of the tactic is queued or running.
    bool busy(const std::string& tacticId) const {
        const auto it = _tails.find(tacticId);
        return it != _tails.end() && !it->second.isFinished();
    }

private:
    template <typename T>
    static QFuture<T> chained(QFuture<void> previous, std::function<QFuture<T>()> edit,
                              std::shared_ptr<QPromise<void>> done) {
        // The previous edit's failure is its caller's; this edit runs regardless.
        try {
            co_await awaitFuture(std::move(previous));
        } catch (...) {
        }
        struct Release {
            std::shared_ptr<QPromise<void>> done;
            ~Release() { done->finish(); }
        } release{std::move(done)};
        if constexpr (std::is_void_v<T>) {
            co_await awaitFuture(edit());
            co_return;
        } else {
            co_return co_await awaitFuture(edit());
        }
    }

    std::map<std::string, QFuture<void>> _tails;
};

/// The one queue of the container: it outlives the repositories that the revision counter rebuilds,
/// so an edit still running on a replaced repository holds back the next one.
extern const Provider<TacticEditQueue> tacticEditQueueProvider;

}  // namespace corvane::tactics
