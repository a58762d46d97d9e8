#include "features/settings/data/pending_work_discard.h"

#include <QtGlobal>

#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/sync/local_reset.h"

namespace corvane::settings {

namespace {

QFuture<void> discardPendingWork(PendingWorkDiscard discardParameter) {
    const PendingWorkDiscard discard = discardParameter;
    if (discard.engine) {
        co_await awaitFuture(discard.engine->exportPendingWork());
    } else {
        LocalReset reset(LocalReset::Options{discard.database, discard.documentsDirectory});
        co_await awaitFuture(reset.exportPendingWork());
    }
    if (discard.engine && discard.online) {
        try {
            co_await awaitFuture(discard.engine->discardAll(false));
        } catch (...) {
            // The rows it could not restore are dropped below; the export holds them.
            qWarning("Discarding through the engine failed: %s",
                     describeError(std::current_exception()).c_str());
        }
    }
    // Built outside the await: GCC 12 rejects string literals in braces inside a coroutine's await.
    db::TableSet written;
    written.emplace_back("sync_outbox");
    QFuture<std::int64_t> deleted = discard.database->customStatement("DELETE FROM sync_outbox", {}, written);
    co_await awaitFuture(std::move(deleted));
}

}  // namespace

QFuture<void> PendingWorkDiscard::run() const {
    return discardPendingWork(*this);
}

}  // namespace corvane::settings
