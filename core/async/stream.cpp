/*
 * Carries stream callbacks to the threads of their listeners. `postWork` wraps a callback in a
 * guarded run, then calls it at once, holds it in the batch open on this thread, or queues it on
 * the listener's receiver. A `StreamDeliveryBatch` opens that batch and, on closing, hands the
 * held runs to `sendDeliveryBatch`, which groups them by receiving thread and posts each group.
 * Cancelling is checked under the listener's `posting` mutex before a post, and once more when the
 * run starts.
 */
#include "core/async/stream.h"

#include <QDebug>
#include <QMetaObject>
#include <algorithm>
#include <map>

#include "core/errors/error_text.h"

namespace corvane::stream_detail {

void reportCallbackFailure(const std::exception_ptr& error) {
    qWarning().noquote() << "A stream listener failed:" << QString::fromStdString(describeError(error));
}

struct HeldDelivery {
    std::shared_ptr<ListenerCore> listener;
    std::function<void()> run;
};

class DeliveryBatch {
public:
    std::vector<HeldDelivery> held;
};

namespace {

// One per thread, so it needs no lock, and a batch never holds back what other threads add.
thread_local DeliveryBatch* tlsOpenDeliveryBatch = nullptr;

/// The deliveries of one batch to one thread. Every receiver there that is owed one of them gets a
/// post, and the first post to arrive runs them all: a receiver deleted meanwhile (its listening
/// cancelled) takes only its own deliveries with it.
struct ThreadDeliveries {
    std::vector<std::function<void()>> runs;
    bool done = false;  // touched on the receiving thread only

    void runOnce() {
        if (done) {
            return;
        }
        // Set before the runs: if a callback spins a nested event loop, another post of this group
        // may arrive there and must find nothing to do.
        done = true;
        for (const auto& run : runs) {
            run();
        }
    }
};

// Say A is owed two values and B one, on the same thread: the group holds three runs in the order
// added, but only two posts go out, one per receiver.
void sendDeliveryBatch(std::vector<HeldDelivery> held) {
    std::map<QThread*, std::shared_ptr<ThreadDeliveries>> byThread;
    std::vector<std::pair<std::shared_ptr<ListenerCore>, std::shared_ptr<ThreadDeliveries>>> posts;
    // Every group is complete before its first post, so no thread can start it half-filled.
    for (HeldDelivery& delivery : held) {
        ListenerCore& listener = *delivery.listener;
        const std::lock_guard lock(listener.posting);
        QObject* target = listener.receiver.data();
        if (target == nullptr || listener.cancelled.load()) {
            continue;
        }
        auto& group = byThread[target->thread()];
        if (!group) {
            group = std::make_shared<ThreadDeliveries>();
        }
        group->runs.push_back(std::move(delivery.run));
        if (std::none_of(posts.begin(), posts.end(),
                         [&](const auto& post) { return post.first == delivery.listener; })) {
            posts.emplace_back(delivery.listener, group);
        }
    }
    for (const auto& post : posts) {
        ListenerCore& listener = *post.first;
        // The lock was released after the first pass, so the listening may have been cancelled
        // since and its receiver deleted.
        const std::lock_guard lock(listener.posting);
        QObject* target = listener.receiver.data();
        if (target != nullptr && !listener.cancelled.load()) {
            QMetaObject::invokeMethod(
                target, [group = post.second] { group->runOnce(); }, Qt::QueuedConnection);
        }
    }
}

}  // namespace

void postWork(std::shared_ptr<ListenerCore> listener, std::function<void()> work) {
    if (listener->cancelled.load()) {
        return;
    }
    auto run = [listener, work = std::move(work)] {
        // Catches a cancel that came between queueing and delivery.
        if (listener->cancelled.load()) {
            return;
        }
        try {
            work();
        } catch (...) {
            reportCallbackFailure(std::current_exception());
        }
    };
    // Checked before the batch: a direct adapter runs now, and what it adds to its own sink is
    // held instead.
    if (listener->direct) {
        run();
        return;
    }
    if (DeliveryBatch* batch = tlsOpenDeliveryBatch) {
        batch->held.push_back({std::move(listener), std::move(run)});
        return;
    }
    const std::lock_guard lock(listener->posting);
    QObject* target = listener->receiver.data();
    if (target != nullptr && !listener->cancelled.load()) {
        QMetaObject::invokeMethod(target, std::move(run), Qt::QueuedConnection);
    }
}

}  // namespace corvane::stream_detail

namespace corvane {

StreamDeliveryBatch::StreamDeliveryBatch() {
    // Only the outermost batch owns one; an inner one leaves `_batch` null, so its destructor
    // sends nothing.
    if (stream_detail::tlsOpenDeliveryBatch == nullptr) {
        _batch = std::make_unique<stream_detail::DeliveryBatch>();
        stream_detail::tlsOpenDeliveryBatch = _batch.get();
    }
}

StreamDeliveryBatch::~StreamDeliveryBatch() {
    if (!_batch) {
        return;
    }
    stream_detail::tlsOpenDeliveryBatch = nullptr;
    stream_detail::sendDeliveryBatch(std::move(_batch->held));
}

}  // namespace corvane
